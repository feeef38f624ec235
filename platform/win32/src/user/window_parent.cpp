// SetParent: moves a window, with its descendants, under another parent, on top of the new siblings'
// z-order, keeping its position in parent coordinates and its style (WS_CHILD and WS_POPUP are the
// caller's to change). A null parent is the desktop, HWND_MESSAGE the root of message-only windows. As
// Wine does, the window is then placed with SetWindowPos(HWND_TOP), which tells it of the change.
#include "desktop.h"
#include "window_operations.h"

using namespace win32::user;

extern "C" {

WIN32_LAYER_API HWND WINAPI SetParent(HWND hWndChild, HWND hWndNewParent) {
  Desktop& desk = desktop();
  DesktopLock lock = lockDesktop();
  Window* window = findWindowOrFail(desk, hWndChild);
  if (window == nullptr) {
    return nullptr;
  }
  Window* parent = hWndNewParent == nullptr        ? &desk.windows.desktop()
                   : hWndNewParent == HWND_MESSAGE ? &desk.windows.messageRoot()
                                                   : findWindowOrFail(desk, hWndNewParent);
  if (parent == nullptr) {
    return nullptr;
  }
  // The system windows stay where they are, and a window cannot go below itself.
  if (desk.windows.isSystem(*window) || isInTree(*window, parent)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const HWND previous = window->parent->handle;
  desk.windows.reparent(*window, *parent);
  setWindowPos(lock, hWndChild, WINDOWPOS{hWndChild, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE});
  return previous;
}

} // extern "C"
