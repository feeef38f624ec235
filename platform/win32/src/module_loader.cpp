// LoadLibraryW, FreeLibrary, GetProcAddress and DisableThreadLibraryCalls on the dynamic loader.
// Like the Windows loader, the first LoadLibraryW of a module calls its exported DllMain with
// DLL_PROCESS_ATTACH and the FreeLibrary that drops the last reference calls it with
// DLL_PROCESS_DETACH before the module is unmapped.
#include "module_loader.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "export_ordinals.h"
#include "fault_injection.h"
#include "loaded_images.h"
#include "win32_control.h"
#include "wide_text.h"

namespace {

using DllMainFunction = BOOL(WINAPI*)(HINSTANCE, DWORD, LPVOID);

struct LoadedModule {
  void* handle; // the one dlopen reference the registry holds
  unsigned references;
  bool pinned;
  bool threadLibraryCallsDisabled;
};

// The modules LoadLibraryW loaded, by base address, under the loader lock. The lock is recursive, as
// Windows' loader lock is, because DllMain may call back into the loader. Never destroyed, so that
// FreeLibrary from another module's exit-time destructor still finds it.
struct Registry {
  std::recursive_mutex lock;
  std::map<std::uintptr_t, LoadedModule> modules;
};
Registry& registry() {
  static Registry& instance = *new Registry;
  return instance;
}

std::uintptr_t baseOf(HMODULE module) {
  return reinterpret_cast<std::uintptr_t>(module);
}

HMODULE moduleAt(std::uintptr_t base) {
  return reinterpret_cast<HMODULE>(base);
}

// A symbol that the module itself defines: dlsym also searches the module's dependencies, while
// Windows looks only at the module's own exports.
void* ownSymbol(void* handle, std::uintptr_t base, const char* name) {
  void* symbol = dlsym(handle, name);
  const std::optional<win32::LoadedImage> image = symbol != nullptr ? win32::imageContaining(symbol) : std::nullopt;
  return image && image->base == base ? symbol : nullptr;
}

// Calls the module's DllMain, if it exports one, and returns its result (TRUE without one).
BOOL notifyModule(void* handle, std::uintptr_t base, DWORD reason) {
  void* const entry = ownSymbol(handle, base, "DllMain");
  const auto dllMain = reinterpret_cast<DllMainFunction>(entry);
  return entry == nullptr || dllMain(reinterpret_cast<HINSTANCE>(base), reason, nullptr);
}

// A dlopen reference held for the duration of one lookup.
class ImageHandle {
public:
  explicit ImageHandle(const win32::LoadedImage& image)
      : handle_(dlopen(image.isMainProgram ? nullptr : image.path, RTLD_LAZY | RTLD_NOLOAD)) {}
  ImageHandle(const ImageHandle&) = delete;
  ImageHandle& operator=(const ImageHandle&) = delete;
  ~ImageHandle() {
    if (handle_ != nullptr) {
      dlclose(handle_);
    }
  }
  void* get() const { return handle_; }

private:
  void* handle_;
};

// The path dlopen gets: paths with a directory are made full now (absolute, without "." and ".."
// parts), so that the loader (and GetModuleFileNameW) keep the full path, as on Windows. A bare name
// stands for a module already loaded with that file name, as on Windows; else the loader searches for it.
std::optional<std::string> loaderPath(LPCWSTR fileName) {
  std::optional<std::string> path = win32::toUtf8(fileName);
  if (!path) {
    return path;
  }
  if (path->find('/') == std::string::npos) {
    const std::optional<win32::LoadedImage> loaded = win32::imageNamed(*path);
    return loaded && !loaded->isMainProgram ? std::string(loaded->path) : path;
  }
  if (path->front() != '/') {
    char directory[PATH_MAX];
    if (getcwd(directory, sizeof directory) == nullptr) {
      return std::nullopt;
    }
    path = std::string(directory) + '/' + *path;
  }
  return std::filesystem::path(*path).lexically_normal().string();
}

HMODULE failLoad(DWORD error) {
  SetLastError(error);
  return nullptr;
}

} // namespace

namespace win32 {

void retainModule(HMODULE module, bool pin) {
  Registry& loader = registry();
  std::lock_guard lock(loader.lock);
  const auto found = loader.modules.find(baseOf(module));
  if (found == loader.modules.end()) {
    return;
  }
  if (pin) {
    found->second.pinned = true;
  } else {
    ++found->second.references;
  }
}

} // namespace win32

namespace win32ctl {

WIN32_LAYER_API bool threadLibraryCallsDisabled(HMODULE module) {
  Registry& loader = registry();
  std::lock_guard lock(loader.lock);
  const auto found = loader.modules.find(baseOf(module));
  return found != loader.modules.end() && found->second.threadLibraryCallsDisabled;
}

} // namespace win32ctl

extern "C" {

WIN32_LAYER_API HMODULE WINAPI LoadLibraryW(LPCWSTR lpLibFileName) {
  if (lpLibFileName == nullptr || *lpLibFileName == L'\0') {
    return failLoad(ERROR_INVALID_PARAMETER);
  }
  const std::optional<std::string> path = loaderPath(lpLibFileName);
  if (win32::injectedFailure(win32ctl::Fault::LoadLibrary) || !path) {
    return failLoad(ERROR_MOD_NOT_FOUND);
  }
  Registry& loader = registry();
  std::lock_guard lock(loader.lock);
  void* handle = dlopen(path->c_str(), RTLD_NOW | RTLD_LOCAL);
  link_map* map = nullptr;
  if (handle == nullptr || dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0) {
    return failLoad(ERROR_MOD_NOT_FOUND);
  }
  const std::uintptr_t base = win32::imageContaining(map->l_ld)->base;
  if (const auto known = loader.modules.find(base); known != loader.modules.end()) {
    dlclose(handle); // the registry already holds its reference
    ++known->second.references;
    return moduleAt(base);
  }
  loader.modules.emplace(base, LoadedModule{handle, 1, false, false});
  if (!notifyModule(handle, base, DLL_PROCESS_ATTACH)) {
    // Documented Windows behaviour: a DllMain that fails the attach gets its detach call at once.
    notifyModule(handle, base, DLL_PROCESS_DETACH);
    loader.modules.erase(base);
    dlclose(handle);
    return failLoad(ERROR_DLL_INIT_FAILED);
  }
  return moduleAt(base);
}

WIN32_LAYER_API BOOL WINAPI FreeLibrary(HMODULE hLibModule) {
  Registry& loader = registry();
  std::lock_guard lock(loader.lock);
  const auto found = loader.modules.find(baseOf(hLibModule));
  if (found == loader.modules.end()) {
    if (win32::imageWithBase(baseOf(hLibModule))) {
      return TRUE; // came with the program: never unloaded
    }
    SetLastError(ERROR_MOD_NOT_FOUND);
    return FALSE;
  }
  LoadedModule& module = found->second;
  if (module.pinned || --module.references != 0) {
    return TRUE;
  }
  void* const handle = module.handle;
  notifyModule(handle, found->first, DLL_PROCESS_DETACH);
  loader.modules.erase(found);
  dlclose(handle);
  return TRUE;
}

WIN32_LAYER_API FARPROC WINAPI GetProcAddress(HMODULE hModule, LPCSTR lpProcName) {
  const std::optional<win32::LoadedImage> image =
      hModule == nullptr ? win32::mainProgram() : win32::imageWithBase(baseOf(hModule));
  if (!image) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  // An ordinal is a "name" below 0x10000.
  const std::optional<std::string> name =
      IS_INTRESOURCE(lpProcName) ? win32::exportNameAt(*image, LOWORD(lpProcName)) : std::string(lpProcName);
  const ImageHandle handle(*image);
  void* const symbol = !name || handle.get() == nullptr ? nullptr : ownSymbol(handle.get(), image->base, name->c_str());
  if (symbol == nullptr) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  return reinterpret_cast<FARPROC>(symbol);
}

WIN32_LAYER_API BOOL WINAPI DisableThreadLibraryCalls(HMODULE hLibModule) {
  Registry& loader = registry();
  std::lock_guard lock(loader.lock);
  const auto found = loader.modules.find(baseOf(hLibModule));
  if (found != loader.modules.end()) {
    found->second.threadLibraryCallsDisabled = true;
    return TRUE;
  }
  if (win32::imageWithBase(baseOf(hLibModule))) {
    return TRUE; // thread attach/detach calls are never made anyway
  }
  SetLastError(ERROR_MOD_NOT_FOUND);
  return FALSE;
}

} // extern "C"
