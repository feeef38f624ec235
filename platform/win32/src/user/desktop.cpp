// The desktop singleton and the helpers every part of the windowing layer uses.
#include "desktop.h"

#include "standard_controls.h"
#include "window_lifetime.h"

namespace win32::user {

Desktop::Desktop()
    : windows(registerSystemClass(classes, L"#32769"), registerSystemClass(classes, L"Message"), screenSize) {
  registerStandardClasses(classes);
}

namespace detail {

std::atomic<Desktop*> madeDesktop{nullptr};

Desktop& makeDesktop() {
  static Desktop instance;
  madeDesktop.store(&instance, std::memory_order_release);
  return instance;
}

} // namespace detail

bool isOwnedByCallingThread(const Window& window) {
  return window.threadId == GetCurrentThreadId();
}

DWORD otherProcessId() {
  // Process ids stay below 2^22 on Linux.
  return GetCurrentProcessId() | 0x40000000;
}

void threadExited(DWORD threadId) {
  Desktop& desk = desktop();
  const DesktopLock lock = lockDesktop();
  // Children go with their parents, so each handle is looked up again.
  for (HWND handle : handlesOf(desk.windows.windowsOfThread(threadId))) {
    if (Window* window = desk.windows.find(handle)) {
      discardWindow(desk, *window);
    }
  }
  desk.hooks.removeThreadHooks(threadId);
  if (const auto queue = desk.queues.find(threadId)) {
    queue->clear();
    desk.queues.remove(threadId);
  }
  if (desk.input.keyboardThread == threadId) {
    desk.input.keyboardThread = 0;
  }
}

} // namespace win32::user
