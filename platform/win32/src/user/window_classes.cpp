// RegisterClassW, RegisterClassExW, UnregisterClassW and GetClassNameW.
#include <algorithm>
#include <cwchar>

#include "activation_journal.h"
#include "desktop.h"
#include "fault_injection.h"

using namespace win32::user;

namespace {

// Class names are kept as atoms, whose texts have at most 255 characters.
constexpr std::size_t longestClassName = 255;

// Apart, so that the call without the lock does not set up what this one needs.
[[gnu::noinline]] int classNameUnderLock(HWND hWnd, LPWSTR lpClassName, int nMaxCount) {
  Desktop& desk = desktop();
  const DesktopLock lock = lockDesktop();
  const Window* window = findWindowOrFail(desk, hWnd);
  if (window == nullptr) {
    return 0;
  }
  // Room for at least one character and the terminator, or nothing is written at all.
  if (nMaxCount <= 1 || lpClassName == nullptr) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  const std::wstring& name = window->windowClass->name;
  const std::size_t length = std::min(name.size(), static_cast<std::size_t>(nMaxCount) - 1);
  std::wmemcpy(lpClassName, name.data(), length);
  lpClassName[length] = L'\0';
  return static_cast<int>(length);
}

} // namespace

extern "C" {

WIN32_LAYER_API ATOM WINAPI RegisterClassExW(const WNDCLASSEXW* lpWndClass) {
  win32::noteContextualCall(win32ctl::ContextualCall::RegisterClass);
  if (win32::injectedFailure(win32ctl::Fault::RegisterClass)) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return 0;
  }
  if (lpWndClass == nullptr || lpWndClass->cbSize != sizeof(WNDCLASSEXW) || lpWndClass->lpfnWndProc == nullptr ||
      IS_INTRESOURCE(lpWndClass->lpszClassName) || *lpWndClass->lpszClassName == L'\0' ||
      std::wcslen(lpWndClass->lpszClassName) > longestClassName ||
      lpWndClass->cbWndExtra < 0 || lpWndClass->cbClsExtra < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  Desktop& desk = desktop();
  const DesktopLock lock = lockDesktop();
  if (desk.classes.findExact(lpWndClass->lpszClassName, lpWndClass->hInstance)) {
    SetLastError(ERROR_CLASS_ALREADY_EXISTS);
    return 0;
  }
  WindowClass windowClass;
  windowClass.name = lpWndClass->lpszClassName;
  windowClass.style = lpWndClass->style;
  windowClass.procedure = lpWndClass->lpfnWndProc;
  windowClass.windowExtraBytes = lpWndClass->cbWndExtra;
  windowClass.instance = lpWndClass->hInstance;
  windowClass.background = lpWndClass->hbrBackground;
  return desk.classes.add(std::move(windowClass));
}

WIN32_LAYER_API ATOM WINAPI RegisterClassW(const WNDCLASSW* lpWndClass) {
  if (lpWndClass == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const WNDCLASSEXW extended{sizeof(WNDCLASSEXW),      lpWndClass->style,         lpWndClass->lpfnWndProc,
                             lpWndClass->cbClsExtra,   lpWndClass->cbWndExtra,    lpWndClass->hInstance,
                             lpWndClass->hIcon,        lpWndClass->hCursor,       lpWndClass->hbrBackground,
                             lpWndClass->lpszMenuName, lpWndClass->lpszClassName, nullptr};
  return RegisterClassExW(&extended);
}

WIN32_LAYER_API BOOL WINAPI UnregisterClassW(LPCWSTR lpClassName, HINSTANCE hInstance) {
  Desktop& desk = desktop();
  const DesktopLock lock = lockDesktop();
  const std::shared_ptr<WindowClass> windowClass = desk.classes.findExact(lpClassName, hInstance);
  if (!windowClass || windowClass->standard) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  if (windowClass->windowCount != 0) {
    SetLastError(ERROR_CLASS_HAS_WINDOWS);
    return FALSE;
  }
  desk.classes.remove(windowClass);
  return TRUE;
}

// The name is copied without the desktop lock from the window's page of the handle table, which keeps
// the class names of its windows; a name the page had no room for is read under the lock.
WIN32_LAYER_API int WINAPI GetClassNameW(HWND hWnd, LPWSTR lpClassName, int nMaxCount) {
  if (nMaxCount > 1 && lpClassName != nullptr) {
    const auto room = static_cast<std::size_t>(nMaxCount) - 1;
    const std::size_t copied = desktop().windows.copyClassName(hWnd, lpClassName, room);
    if (copied != WindowHandles::notCopied) {
      lpClassName[copied] = L'\0';
      return static_cast<int>(copied);
    }
  }
  return classNameUnderLock(hWnd, lpClassName, nMaxCount);
}

} // extern "C"
