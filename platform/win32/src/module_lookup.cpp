// GetModuleHandleW, GetModuleHandleExW and GetModuleFileNameW: modules found among the images the
// dynamic loader has mapped, by name or by an address inside one of their segments.
#include <cstdint>
#include <optional>
#include <string>

#include <windows.h>

#include "loaded_images.h"
#include "module_loader.h"
#include "wide_text.h"

namespace {

std::optional<win32::LoadedImage> imageNamed(LPCWSTR name) {
  const std::optional<std::string> wanted = win32::toUtf8(name);
  return wanted ? win32::imageNamed(*wanted) : std::nullopt;
}

HMODULE moduleOf(const win32::LoadedImage& image) {
  return reinterpret_cast<HMODULE>(image.base);
}

BOOL failLookup(DWORD error) {
  SetLastError(error);
  return FALSE;
}

} // namespace

extern "C" {

WIN32_LAYER_API HMODULE WINAPI GetModuleHandleW(LPCWSTR lpModuleName) {
  const std::optional<win32::LoadedImage> image =
      lpModuleName == nullptr ? win32::mainProgram() : imageNamed(lpModuleName);
  if (!image) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  return moduleOf(*image);
}

// With FROM_ADDRESS | UNCHANGED_REFCOUNT this neither allocates nor takes a lock, so a fault handler
// can use it.
WIN32_LAYER_API BOOL WINAPI GetModuleHandleExW(DWORD dwFlags, LPCWSTR lpModuleName, HMODULE* phModule) {
  if (phModule == nullptr) {
    return failLookup(ERROR_INVALID_PARAMETER);
  }
  *phModule = nullptr;
  constexpr DWORD knownFlags = GET_MODULE_HANDLE_EX_FLAG_PIN | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT |
                               GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS;
  const bool pin = (dwFlags & GET_MODULE_HANDLE_EX_FLAG_PIN) != 0;
  const bool unchanged = (dwFlags & GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT) != 0;
  if ((dwFlags & ~knownFlags) != 0 || (pin && unchanged)) {
    return failLookup(ERROR_INVALID_PARAMETER);
  }
  // A null name answers the program's own module, also where it stands for an address (as on Windows).
  std::optional<win32::LoadedImage> image;
  if (lpModuleName == nullptr) {
    image = win32::mainProgram();
  } else if ((dwFlags & GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS) != 0) {
    image = win32::imageContaining(lpModuleName);
  } else {
    image = imageNamed(lpModuleName);
  }
  if (!image) {
    return failLookup(ERROR_MOD_NOT_FOUND);
  }
  if (!unchanged) {
    win32::retainModule(moduleOf(*image), pin);
  }
  *phModule = moduleOf(*image);
  return TRUE;
}

// A buffer that is too small gets the path truncated to nSize - 1 characters and a NUL, and the
// result is nSize with ERROR_INSUFFICIENT_BUFFER, as on Windows Vista and later.
WIN32_LAYER_API DWORD WINAPI GetModuleFileNameW(HMODULE hModule, LPWSTR lpFilename, DWORD nSize) {
  const std::optional<win32::LoadedImage> image =
      hModule == nullptr ? win32::mainProgram() : win32::imageWithBase(reinterpret_cast<std::uintptr_t>(hModule));
  if (!image) {
    return failLookup(ERROR_MOD_NOT_FOUND);
  }
  const std::optional<std::wstring> path = win32::fromUtf8(win32::imagePath(*image));
  if (!path) {
    return failLookup(ERROR_NO_UNICODE_TRANSLATION);
  }
  if (nSize == 0 || lpFilename == nullptr) {
    return failLookup(ERROR_INSUFFICIENT_BUFFER);
  }
  if (path->size() >= nSize) {
    path->copy(lpFilename, nSize - 1);
    lpFilename[nSize - 1] = L'\0';
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return nSize;
  }
  path->copy(lpFilename, path->size());
  lpFilename[path->size()] = L'\0';
  return static_cast<DWORD>(path->size());
}

} // extern "C"
