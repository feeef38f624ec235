// ShowWindow, IsWindowVisible, EnableWindow and IsWindowEnabled. Showing a top-level window with a
// command that activates gives it the focus, as DefWindowProcW's WM_ACTIVATE would; disabling a
// window cancels its modes (WM_CANCELMODE, also when it is disabled already), and when it was
// enabled takes the focus and the capture from it, then sends WM_ENABLE.
#include "message_delivery.h"
#include "painting.h"
#include "window_operations.h"

namespace win32::user {

namespace {

bool activates(int command) {
  return command != SW_HIDE && command != SW_SHOWNOACTIVATE && command != SW_SHOWNA &&
         command != SW_SHOWMINNOACTIVE && command != SW_MINIMIZE;
}

} // namespace

void activateWindow(DesktopLock& lock, HWND handle) {
  Desktop& desk = desktop();
  const Window* window = desk.windows.find(handle);
  if (window == nullptr || !desk.windows.isTopLevel(*window) || desk.windows.isMessageOnly(*window) ||
      (window->exStyle & WS_EX_NOACTIVATE) != 0 || !isOwnedByCallingThread(*window)) {
    return;
  }
  const std::shared_ptr<ThreadQueue> queue = desk.queues.current();
  if (!isInTree(*window, desk.windows.find(queue->focus))) {
    setFocus(lock, *queue, handle);
  }
}

bool showWindow(DesktopLock& lock, HWND handle, int command) {
  Desktop& desk = desktop();
  Window* window = desk.windows.find(handle);
  const bool wasVisible = (window->style & WS_VISIBLE) != 0;
  const bool show = command != SW_HIDE;
  if (show != wasVisible) {
    sendMessage(lock, *window, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
    window = desk.windows.find(handle);
    if (window == nullptr) {
      return wasVisible;
    }
    if (show) {
      window->style |= WS_VISIBLE;
      invalidateShownTree(desk, *window);
    } else {
      window->style &= ~static_cast<DWORD>(WS_VISIBLE);
      clearUpdateTree(*window);
    }
  }
  if (show && activates(command)) {
    activateWindow(lock, handle);
  }
  return wasVisible;
}

} // namespace win32::user

using namespace win32::user;

extern "C" {

WIN32_LAYER_API BOOL WINAPI ShowWindow(HWND hWnd, int nCmdShow) {
  Desktop& desk = desktop();
  DesktopLock lock = lockDesktop();
  if (findWindowOrFail(desk, hWnd) == nullptr) {
    return FALSE;
  }
  return showWindow(lock, hWnd, nCmdShow) ? TRUE : FALSE;
}

WIN32_LAYER_API BOOL WINAPI IsWindowVisible(HWND hWnd) {
  Desktop& desk = desktop();
  const DesktopLock lock = lockDesktop();
  const Window* window = findWindowOrFail(desk, hWnd);
  return window != nullptr && desk.windows.isVisible(*window) ? TRUE : FALSE;
}

WIN32_LAYER_API BOOL WINAPI IsWindowEnabled(HWND hWnd) {
  Desktop& desk = desktop();
  const DesktopLock lock = lockDesktop();
  const Window* window = findWindowOrFail(desk, hWnd);
  return window != nullptr && (window->style & WS_DISABLED) == 0 ? TRUE : FALSE;
}

WIN32_LAYER_API BOOL WINAPI EnableWindow(HWND hWnd, BOOL bEnable) {
  Desktop& desk = desktop();
  DesktopLock lock = lockDesktop();
  Window* window = findWindowOrFail(desk, hWnd);
  if (window == nullptr) {
    return FALSE;
  }
  bool wasDisabled = (window->style & WS_DISABLED) != 0;
  if (bEnable != FALSE) {
    if (wasDisabled) {
      window->style &= ~static_cast<DWORD>(WS_DISABLED);
      sendMessage(lock, *window, WM_ENABLE, TRUE, 0);
    }
    return wasDisabled ? TRUE : FALSE;
  }
  sendMessage(lock, *window, WM_CANCELMODE, 0, 0); // also when it is disabled already
  window = desk.windows.find(hWnd);
  if (window == nullptr) {
    return FALSE;
  }
  wasDisabled = (window->style & WS_DISABLED) != 0;
  if (!wasDisabled) {
    window->style |= WS_DISABLED;
    // A disabled window can have neither the focus nor the capture.
    if (const std::shared_ptr<ThreadQueue> queue = desk.queues.find(window->threadId)) {
      if (isInTree(*window, desk.windows.find(queue->capture))) {
        setCapture(lock, *queue, nullptr);
      }
      if (queue->focus == hWnd) {
        setFocus(lock, *queue, nullptr);
      }
    }
    sendMessage(lock, hWnd, WM_ENABLE, FALSE, 0);
  }
  return wasDisabled ? TRUE : FALSE;
}

} // extern "C"
