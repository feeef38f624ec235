// LoadLibraryW with DllMain, FreeLibrary, GetProcAddress and the module lookups.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <windows.h>

#include "module_journal.h"
#include "module_paths.h"
#include "wine_deviation.h"

namespace {

using TwiceAndOne = int (*)(int);

// FARPROC to the export's real type; void (*)() is the type a function pointer passes through
// without -Wcast-function-type objecting, here and with the real headers.
template <typename Function>
Function exportAs(HMODULE module, const char* name) {
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

HMODULE moduleAt(const void* address) {
  HMODULE module = reinterpret_cast<HMODULE>(0xDEAD);
  SetLastError(0);
  const BOOL found = GetModuleHandleExW(
      GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
      static_cast<LPCWSTR>(address), &module);
  EXPECT_EQ(found != FALSE, module != nullptr);
  EXPECT_EQ(GetLastError(), found ? 0u : static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
  return module;
}

std::wstring fileNameOf(HMODULE module) {
  wchar_t path[4096];
  const DWORD length = GetModuleFileNameW(module, path, 4096);
  return std::wstring(path, length);
}

// Each test starts with the test module not loaded and an empty journal.
class TestModule : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(GetModuleHandleW(testModuleFileName().c_str()), nullptr);
    module_journal::calls().clear();
    module_journal::attachResult() = TRUE;
  }
  void TearDown() override {
    for (int reference = 0; reference < 8; ++reference) {
      FreeLibrary(GetModuleHandleW(testModuleFileName().c_str()));
    }
  }
};

TEST_F(TestModule, LoadingCallsDllMainOnceAndTheLastFreeDetaches) {
  const HMODULE module = LoadLibraryW(testModulePath().c_str());
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(LoadLibraryW(testModulePath().c_str()), module);
  EXPECT_EQ(LoadLibraryW(testModuleFileName().c_str()), module) << "a loaded module is found by its file name";
  EXPECT_TRUE(FreeLibrary(module));
  const auto& calls = module_journal::calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].instance, module);
  EXPECT_EQ(calls[0].reason, static_cast<DWORD>(DLL_PROCESS_ATTACH));
  EXPECT_EQ(calls[0].reserved, nullptr);

  EXPECT_TRUE(FreeLibrary(module));
  EXPECT_EQ(calls.size(), 1u) << "one reference is left";
  EXPECT_TRUE(FreeLibrary(module));
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1].instance, module);
  EXPECT_EQ(calls[1].reason, static_cast<DWORD>(DLL_PROCESS_DETACH));
  EXPECT_EQ(GetModuleHandleW(testModuleFileName().c_str()), nullptr);
  SetLastError(0);
  EXPECT_FALSE(FreeLibrary(module));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
}

TEST_F(TestModule, TheModuleHandleIsTheImageBase) {
  const HMODULE module = LoadLibraryW(testModulePath().c_str());
  ASSERT_NE(module, nullptr);
  const auto* image = reinterpret_cast<const char*>(module);
  const auto* program = reinterpret_cast<const char*>(GetModuleHandleW(nullptr));
#ifdef _WIN32
  const char* const header = "MZ";
#else
  const char* const header = "\x7F" "ELF";
#endif
  EXPECT_EQ(std::memcmp(image, header, std::strlen(header)), 0);
  EXPECT_EQ(std::memcmp(program, header, std::strlen(header)), 0);
  EXPECT_EQ(GetModuleHandleW(testModuleFileName().c_str()), module);
}

TEST_F(TestModule, GetProcAddressFindsOnlyTheModulesOwnExportsByNameOrOrdinal) {
  const HMODULE module = LoadLibraryW(testModulePath().c_str());
  ASSERT_NE(module, nullptr);
  const auto function = exportAs<TwiceAndOne>(module, "TestModuleTwiceAndOne");
  ASSERT_NE(function, nullptr);
  EXPECT_EQ(function(20), 41);
  EXPECT_EQ(moduleAt(reinterpret_cast<const void*>(function)), module);
  EXPECT_EQ(exportAs<TwiceAndOne>(module, MAKEINTRESOURCEA(1)), function) << "its ordinal in test_module.def";

  const char* const missing[] = {"NoSuchExport", "GetLastError" /* exported by a module it imports from */,
                                 MAKEINTRESOURCEA(2) /* an ordinal it does not have */};
  for (const char* name : missing) {
    SetLastError(0);
    EXPECT_EQ(GetProcAddress(module, name), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
  }
  SetLastError(0);
  EXPECT_EQ(GetProcAddress(GetModuleHandleW(nullptr), MAKEINTRESOURCEA(1)), nullptr) << "the program exports none";
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
}

TEST_F(TestModule, ADllMainThatFailsTheAttachIsDetachedAndUnloaded) {
  module_journal::attachResult() = FALSE;
  SetLastError(0);
  EXPECT_EQ(LoadLibraryW(testModulePath().c_str()), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DLL_INIT_FAILED));
  const auto& calls = module_journal::calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].reason, static_cast<DWORD>(DLL_PROCESS_ATTACH));
  EXPECT_EQ(calls[1].reason, static_cast<DWORD>(DLL_PROCESS_DETACH));
  EXPECT_EQ(GetModuleHandleW(testModuleFileName().c_str()), nullptr);

  module_journal::attachResult() = TRUE;
  EXPECT_NE(LoadLibraryW(testModulePath().c_str()), nullptr);
  ASSERT_EQ(calls.size(), 3u) << "a load after the failed one attaches afresh";
  EXPECT_EQ(calls[2].reason, static_cast<DWORD>(DLL_PROCESS_ATTACH));
}

TEST_F(TestModule, AMissingModuleIsNotFound) {
  const std::wstring missing = testModulePath() + L".missing";
  SetLastError(0);
  EXPECT_EQ(LoadLibraryW(missing.c_str()), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
  SetLastError(0);
  EXPECT_EQ(LoadLibraryW(L"no-such-module.dll"), nullptr) << "a bare name that no loaded module has is searched for";
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
  EXPECT_EQ(GetModuleHandleW(L"no-such-module.dll"), nullptr);
}

TEST_F(TestModule, AddressesAreFoundInTheModuleThatHoldsThem) {
  const HMODULE module = LoadLibraryW(testModulePath().c_str());
  ASSERT_NE(module, nullptr);
  const auto* function = reinterpret_cast<const char*>(GetProcAddress(module, "TestModuleTwiceAndOne"));
  static const int programData = 1;
  int stack = 0;
  const auto heap = std::make_unique<int>(0);

  EXPECT_EQ(moduleAt(reinterpret_cast<const void*>(&moduleAt)), GetModuleHandleW(nullptr));
  EXPECT_EQ(moduleAt(&programData), GetModuleHandleW(nullptr));
  EXPECT_EQ(moduleAt(function), module);
  EXPECT_EQ(moduleAt(function + 3), module);
  EXPECT_EQ(moduleAt(&stack), nullptr);
  EXPECT_EQ(moduleAt(heap.get()), nullptr);
  EXPECT_EQ(moduleAt(reinterpret_cast<const void*>(0x10)), nullptr);
  EXPECT_EQ(moduleAt(nullptr), GetModuleHandleW(nullptr)) << "a null address stands for the program";
}

TEST_F(TestModule, AHandleTakenByAddressOrNameKeepsTheModuleLoaded) {
  for (const bool byAddress : {true, false}) {
    const HMODULE module = LoadLibraryW(testModulePath().c_str());
    ASSERT_NE(module, nullptr);
    HMODULE referenced = nullptr;
    const std::wstring name = testModuleFileName();
    ASSERT_TRUE(byAddress ? GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                                               reinterpret_cast<LPCWSTR>(GetProcAddress(module, "TestModuleTwiceAndOne")),
                                               &referenced)
                          : GetModuleHandleExW(0, name.c_str(), &referenced))
        << (byAddress ? "by address" : "by name");
    EXPECT_EQ(referenced, module);
    FreeLibrary(module);
    EXPECT_EQ(GetModuleHandleW(name.c_str()), module);
    FreeLibrary(referenced);
    EXPECT_EQ(GetModuleHandleW(name.c_str()), nullptr);
  }
}

TEST(ModuleHandles, GetModuleHandleExWRejectsANullOutputAndBadFlags) {
  SetLastError(0);
  EXPECT_FALSE(GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, nullptr, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  HMODULE module = reinterpret_cast<HMODULE>(0xDEAD);
  SetLastError(0);
  EXPECT_FALSE(GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_PIN | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                  nullptr, &module));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_EQ(module, nullptr);
  EXPECT_TRUE(GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT, nullptr, &module));
  EXPECT_EQ(module, GetModuleHandleW(nullptr));
}

TEST_F(TestModule, GetModuleFileNameWGivesTheFullPath) {
  const HMODULE module = LoadLibraryW(testModulePath().c_str());
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(fileNameOf(module), testModulePath());
  const std::wstring program = fileNameOf(nullptr);
  ASSERT_FALSE(program.empty());
  EXPECT_EQ(GetModuleHandleW(program.c_str()), GetModuleHandleW(nullptr));
  SetLastError(0);
  EXPECT_EQ(GetModuleFileNameW(reinterpret_cast<HMODULE>(0x10), nullptr, 0), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
}

TEST_F(TestModule, AModuleLoadedByARelativePathIsNamedByItsFullPath) {
  const std::wstring full = testModulePath();
  const std::size_t separator = full.find_last_of(L"/\\");
  const std::filesystem::path working = std::filesystem::current_path();
  std::filesystem::current_path(std::filesystem::path(full.substr(0, separator)));
  const HMODULE module = LoadLibraryW((L"." + full.substr(separator)).c_str());
  std::filesystem::current_path(working);
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(fileNameOf(module), full);
}

TEST(ModuleFileName, ATooSmallBufferIsTruncatedWithANul) {
  SKIP_ON_WINE("GetModuleFileNameW truncates to the whole buffer without a NUL, as Windows XP did "
               "(documented since Vista: truncated to the buffer including the NUL)");
  const std::wstring full = fileNameOf(nullptr);
  const auto length = static_cast<DWORD>(full.size());
  for (const DWORD size : {DWORD{4}, length}) {
    std::vector<wchar_t> buffer(size + 1, L'#');
    SetLastError(0);
    EXPECT_EQ(GetModuleFileNameW(nullptr, buffer.data(), size), size);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(std::wstring(buffer.data()), full.substr(0, size - 1));
    EXPECT_EQ(buffer[size], L'#') << "nothing is written past the buffer";
  }
  std::vector<wchar_t> fits(length + 1);
  SetLastError(0);
  EXPECT_EQ(GetModuleFileNameW(nullptr, fits.data(), length + 1), length);
  EXPECT_EQ(GetLastError(), 0u);
  EXPECT_EQ(std::wstring(fits.data()), full);
}

// Windows documents the call to fail for a module with static thread-local storage: every image that
// MinGW-w64 links has a TLS directory, a program of the layer has no TLS segment.
#ifdef _WIN32
constexpr bool programHasStaticTls = true;
#else
constexpr bool programHasStaticTls = false;
#endif

TEST(ThreadLibraryCalls, CanBeDisabledForALoadedModuleWithoutStaticTlsOnly) {
  EXPECT_EQ(DisableThreadLibraryCalls(GetModuleHandleW(nullptr)) != FALSE, !programHasStaticTls);
  SetLastError(0);
  EXPECT_FALSE(DisableThreadLibraryCalls(reinterpret_cast<HMODULE>(0x10)));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
}

} // namespace
