// SetWindowTextW, GetWindowTextW and GetWindowTextLengthW go through WM_SETTEXT, WM_GETTEXT and
// WM_GETTEXTLENGTH, except that another process's window is read directly, as Windows does rather
// than send to another process.
#include "window_text.h"

#include <algorithm>
#include <cwchar>

#include "message_delivery.h"

namespace win32::user {

int copyWindowText(const std::wstring& text, LPWSTR buffer, int size) {
  if (buffer == nullptr || size < 1) {
    return 0;
  }
  const std::size_t length = std::min(text.size(), static_cast<std::size_t>(size) - 1);
  std::wmemcpy(buffer, text.data(), length);
  buffer[length] = L'\0';
  return static_cast<int>(length);
}

} // namespace win32::user

using namespace win32::user;

extern "C" {

WIN32_LAYER_API BOOL WINAPI SetWindowTextW(HWND hWnd, LPCWSTR lpString) {
  DesktopLock lock = lockDesktop();
  return sendMessage(lock, hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpString)) != 0 ? TRUE : FALSE;
}

WIN32_LAYER_API int WINAPI GetWindowTextW(HWND hWnd, LPWSTR lpString, int nMaxCount) {
  Desktop& desk = desktop();
  DesktopLock lock = lockDesktop();
  Window* window = findWindowOrFail(desk, hWnd);
  if (window == nullptr || nMaxCount < 1) {
    return 0;
  }
  if (window->otherProcess) {
    return copyWindowText(window->text, lpString, nMaxCount);
  }
  lpString[0] = L'\0';
  return static_cast<int>(
      sendMessage(lock, *window, WM_GETTEXT, static_cast<WPARAM>(nMaxCount), reinterpret_cast<LPARAM>(lpString)));
}

WIN32_LAYER_API int WINAPI GetWindowTextLengthW(HWND hWnd) {
  Desktop& desk = desktop();
  DesktopLock lock = lockDesktop();
  Window* window = findWindowOrFail(desk, hWnd);
  if (window == nullptr) {
    return 0;
  }
  if (window->otherProcess) {
    return static_cast<int>(window->text.size());
  }
  return static_cast<int>(sendMessage(lock, *window, WM_GETTEXTLENGTH, 0, 0));
}

} // extern "C"
