// The plug-in as Windows sees the built file: its version resource agrees with what its exports tell
// the host's plug-in loader, and its manifest is still there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <windows.h>

namespace {

// The plug-in beside the test program, where the build puts both.
std::wstring pluginPath() {
  wchar_t program[MAX_PATH];
  const std::wstring path(program, GetModuleFileNameW(nullptr, program, MAX_PATH));
  const std::string name = PLUGIN_FILE_NAME;
  return path.substr(0, path.find_last_of(L'\\') + 1) + std::wstring(name.begin(), name.end());
}

// The version resource of a file, read as Windows' version API reads it.
class VersionResource {
public:
  explicit VersionResource(const std::wstring& path) {
    DWORD handle = 0;
    data_.resize(GetFileVersionInfoSizeW(path.c_str(), &handle));
    loaded_ = !data_.empty() && GetFileVersionInfoW(path.c_str(), 0, static_cast<DWORD>(data_.size()), data_.data());
  }
  bool loaded() const { return loaded_; }

  const VS_FIXEDFILEINFO* fixed() const {
    return static_cast<const VS_FIXEDFILEINFO*>(value(L"\\"));
  }
  // The one translation's string, or an empty one.
  std::wstring text(const wchar_t* name) const {
    const auto* translation = static_cast<const WORD*>(value(L"\\VarFileInfo\\Translation"));
    if (translation == nullptr) {
      return {};
    }
    wchar_t key[64];
    swprintf(key, 64, L"\\StringFileInfo\\%04x%04x\\%ls", translation[0], translation[1], name);
    const auto* found = static_cast<const wchar_t*>(value(key));
    return found != nullptr ? found : L"";
  }
  std::vector<WORD> translation() const {
    const auto* found = static_cast<const WORD*>(value(L"\\VarFileInfo\\Translation"));
    return found != nullptr ? std::vector<WORD>{found[0], found[1]} : std::vector<WORD>{};
  }

private:
  const void* value(const wchar_t* block) const {
    void* found = nullptr;
    UINT length = 0;
    return VerQueryValueW(data_.data(), block, &found, &length) && length != 0 ? found : nullptr;
  }

  std::vector<BYTE> data_;
  bool loaded_ = false;
};

template <typename Function>
Function exportOf(HMODULE module, const char* name) {
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

TEST(PluginFile, ItsVersionResourceShowsTheVersionAndDescriptionItsExportsGive) {
  const VersionResource resource(pluginPath());
  ASSERT_TRUE(resource.loaded()) << "no version resource, error " << GetLastError();

  const HMODULE plugin = LoadLibraryW(pluginPath().c_str());
  ASSERT_NE(plugin, nullptr) << "error " << GetLastError();
  const auto libVersion = exportOf<ULONG (*)()>(plugin, "LibVersion");
  const auto libDescription = exportOf<const wchar_t* (*)()>(plugin, "LibDescription");
  ASSERT_NE(libVersion, nullptr);
  ASSERT_NE(libDescription, nullptr);
  // The loader's version: release in the upper 16 bits, interface in bits 8 to 15, revision below.
  const ULONG version = libVersion();
  const WORD release = HIWORD(version);
  const WORD interfaceNumber = HIBYTE(LOWORD(version));
  const WORD revision = LOBYTE(LOWORD(version));

  const VS_FIXEDFILEINFO* fixed = resource.fixed();
  ASSERT_NE(fixed, nullptr);
  EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
  EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(interfaceNumber, release));
  EXPECT_EQ(fixed->dwFileVersionLS, MAKELONG(0, revision));
  EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
  EXPECT_EQ(fixed->dwProductVersionLS, fixed->dwFileVersionLS);
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_DLL));
  EXPECT_EQ(fixed->dwFileOS, static_cast<DWORD>(VOS_NT_WINDOWS32));

  const std::wstring versionText =
      std::to_wstring(release) + L"." + std::to_wstring(interfaceNumber) + L"." + std::to_wstring(revision) + L".0";
  EXPECT_EQ(resource.translation(), (std::vector<WORD>{0x0409, 1200}));
  EXPECT_EQ(resource.text(L"FileVersion"), versionText);
  EXPECT_EQ(resource.text(L"ProductVersion"), versionText);
  EXPECT_EQ(resource.text(L"FileDescription"), libDescription());
  EXPECT_EQ(resource.text(L"OriginalFilename"), L"VelmoLegacyInput2027.dlc");
  EXPECT_EQ(resource.text(L"InternalName"), L"VelmoLegacyInput2027");
  EXPECT_EQ(resource.text(L"ProductName"), L"Velmo Legacy Input");
  EXPECT_EQ(resource.text(L"LegalCopyright"), L"Copyright (C) 2027 the Velmo Legacy Input developers");
  FreeLibrary(plugin);
}

TEST(PluginFile, KeepsItsManifestForTheActivationContext) {
  const HMODULE image = LoadLibraryExW(pluginPath().c_str(), nullptr, LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_NE(image, nullptr) << "error " << GetLastError();
  const HRSRC manifest = FindResourceW(image, MAKEINTRESOURCEW(2), RT_MANIFEST);
  ASSERT_NE(manifest, nullptr);
  const auto* text = static_cast<const char*>(LockResource(LoadResource(image, manifest)));
  const std::string content(text, SizeofResource(image, manifest));
  EXPECT_NE(content.find("Microsoft.Windows.Common-Controls"), std::string::npos) << content;
  FreeLibrary(image);
}

} // namespace
