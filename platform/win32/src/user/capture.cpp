// Mouse capture, one window per thread: SetCapture, ReleaseCapture and GetCapture. The window that
// loses the capture gets WM_CAPTURECHANGED with the new capture window in lParam, after the change
// (also when a window captures again what it already has); destroying the capture window ends the
// capture without a message. The latest capture of any thread receives mouse input.
#include "message_delivery.h"
#include "window_operations.h"

namespace win32::user {

HWND setCapture(DesktopLock& lock, ThreadQueue& queue, HWND target) {
  Desktop& desk = desktop();
  const HWND previous = queue.capture;
  queue.capture = target;
  if (target != nullptr) {
    desk.input.mouseCapture = target;
  } else if (desk.input.mouseCapture == previous) {
    desk.input.mouseCapture = nullptr;
  }
  if (previous != nullptr && desk.windows.find(previous) != nullptr) {
    sendMessage(lock, previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(target));
  }
  return previous;
}

} // namespace win32::user

using namespace win32::user;

extern "C" {

WIN32_LAYER_API HWND WINAPI SetCapture(HWND hWnd) {
  Desktop& desk = desktop();
  DesktopLock lock = lockDesktop();
  const std::shared_ptr<ThreadQueue> queue = desk.queues.current();
  if (hWnd != nullptr) {
    const Window* window = findWindowOrFail(desk, hWnd);
    if (window == nullptr || !isOwnedByCallingThread(*window)) {
      return nullptr;
    }
  }
  return setCapture(lock, *queue, hWnd);
}

WIN32_LAYER_API BOOL WINAPI ReleaseCapture() {
  Desktop& desk = desktop();
  DesktopLock lock = lockDesktop();
  const std::shared_ptr<ThreadQueue> queue = desk.queues.current();
  if (queue->capture != nullptr) {
    setCapture(lock, *queue, nullptr);
  }
  return TRUE;
}

WIN32_LAYER_API HWND WINAPI GetCapture() {
  Desktop& desk = desktop();
  const DesktopLock lock = lockDesktop();
  return desk.queues.current()->capture;
}

} // extern "C"
