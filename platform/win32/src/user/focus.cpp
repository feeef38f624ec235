// Keyboard focus, one window per thread: SetFocus and GetFocus. The thread that last took the focus
// receives keyboard input. The focus changes before WM_KILLFOCUS goes to the window that loses it and
// WM_SETFOCUS to the one that gains it.
#include "message_delivery.h"
#include "window_operations.h"

namespace win32::user {

HWND setFocus(DesktopLock& lock, ThreadQueue& queue, HWND target) {
  Desktop& desk = desktop();
  const HWND previous = queue.focus;
  if (previous == target) {
    return previous;
  }
  queue.focus = target;
  if (target != nullptr) {
    desk.input.keyboardThread = queue.threadId;
  }
  if (previous != nullptr && desk.windows.find(previous) != nullptr) {
    sendMessage(lock, previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(target), 0);
  }
  if (target != nullptr && queue.focus == target && desk.windows.find(target) != nullptr) {
    sendMessage(lock, target, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
  }
  return previous;
}

} // namespace win32::user

using namespace win32::user;

extern "C" {

WIN32_LAYER_API HWND WINAPI SetFocus(HWND hWnd) {
  Desktop& desk = desktop();
  DesktopLock lock = lockDesktop();
  if (hWnd != nullptr) {
    const Window* window = findWindowOrFail(desk, hWnd);
    if (window == nullptr) {
      return nullptr;
    }
    if (!isOwnedByCallingThread(*window)) {
      SetLastError(ERROR_ACCESS_DENIED);
      return nullptr;
    }
  }
  return setFocus(lock, *desk.queues.current(), hWnd);
}

WIN32_LAYER_API HWND WINAPI GetFocus() {
  Desktop& desk = desktop();
  const DesktopLock lock = lockDesktop();
  return desk.queues.current()->focus;
}

} // extern "C"
