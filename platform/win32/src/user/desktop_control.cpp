// The windowing control API (win32_desktop.h).
#include <cstdint>

#include "gdi_fonts.h"
#include "message_delivery.h"
#include "win32_desktop.h"
#include "window_lifetime.h"

using namespace win32::user;

namespace {

// Whether dispatching a WM_PAINT left its window's update region untouched.
class PaintProgress {
 public:
  explicit PaintProgress(HWND window) : window_(window), before_(updateRegion()) {}
  bool stalled() const { return updateRegion().sameAs(before_) && !before_.empty(); }

 private:
  Region updateRegion() const {
    const DesktopLock lock = lockDesktop();
    const Window* window = desktop().windows.find(window_);
    return window != nullptr ? window->update : Region{};
  }

  HWND window_;
  Region before_;
};

} // namespace

namespace win32ctl {

WIN32_LAYER_API std::size_t pumpMessages() {
  std::size_t unlimited = SIZE_MAX;
  return pumpMessages(unlimited);
}

WIN32_LAYER_API std::size_t pumpMessages(std::size_t& budget) {
  std::size_t dispatched = 0;
  MSG message{};
  while (budget > 0 && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(message.wParam));
      break;
    }
    --budget;
    const PaintProgress paint(message.message == WM_PAINT ? message.hwnd : nullptr);
    TranslateMessage(&message);
    DispatchMessageW(&message);
    ++dispatched;
    if (message.message == WM_PAINT && paint.stalled()) {
      break;
    }
  }
  return dispatched;
}

WIN32_LAYER_API std::vector<MSG> queuedMessages() {
  const DesktopLock lock = lockDesktop();
  std::vector<MSG> messages;
  if (const std::shared_ptr<ThreadQueue> queue = desktop().queues.find(GetCurrentThreadId())) {
    messages.assign(queue->posted.begin(), queue->posted.end());
    for (const InputMessage& input : queue->input) messages.push_back(input.message);
  }
  return messages;
}

WIN32_LAYER_API std::size_t hookCount() {
  const DesktopLock lock = lockDesktop();
  return desktop().hooks.size();
}

WIN32_LAYER_API std::size_t subclassCount() {
  const DesktopLock lock = lockDesktop();
  return desktop().subclasses.entryCount();
}

WIN32_LAYER_API void resetDesktop() {
  Desktop& desk = desktop();
  const DesktopLock lock = lockDesktop();
  for (const Window* root : {&desk.windows.desktop(), &desk.windows.messageRoot()}) {
    for (HWND handle : handlesOf(root->children)) {
      if (Window* window = desk.windows.find(handle)) {
        discardWindow(desk, *window);
      }
    }
  }
  desk.hooks.clear();
  desk.accelerators.clear();
  desk.gdi.removeApplicationObjects();
  desk.gdi.refusedOwnedDeletes = 0;
  desk.classes.removeApplicationClasses();
  desk.queues.forEach([](ThreadQueue& queue) { queue.clear(); });
  desk.input = InputState{};
  desk.screenDpi = defaultScreenDpi;
}

WIN32_LAYER_API void setHung(HWND window, bool hung) {
  Desktop& desk = desktop();
  const DesktopLock lock = lockDesktop();
  Window* record = desk.windows.find(window);
  if (record == nullptr) {
    return;
  }
  record->hung = hung;
  // A thread that recovers answers what was sent to it meanwhile.
  if (const std::shared_ptr<ThreadQueue> queue = desk.queues.find(record->threadId)) {
    queue->wake.notify_all();
  }
}

WIN32_LAYER_API void setOtherProcess(HWND window, bool otherProcess) {
  Desktop& desk = desktop();
  const DesktopLock lock = lockDesktop();
  if (Window* record = desk.windows.find(window)) {
    desk.windows.setOtherProcess(*record, otherProcess);
  }
}

WIN32_LAYER_API void setScreenDpi(int dpi) {
  const DesktopLock lock = lockDesktop();
  desktop().screenDpi = dpi > 0 ? dpi : defaultScreenDpi;
}

WIN32_LAYER_API void cancelMode() {
  Desktop& desk = desktop();
  DesktopLock lock = lockDesktop();
  const std::shared_ptr<ThreadQueue> queue = desk.queues.current();
  const HWND focus = queue->focus;
  const HWND capture = queue->capture;
  if (focus != nullptr && desk.windows.find(focus) != nullptr) {
    sendMessage(lock, focus, WM_CANCELMODE, 0, 0);
  }
  if (capture != nullptr && capture != focus && desk.windows.find(capture) != nullptr) {
    sendMessage(lock, capture, WM_CANCELMODE, 0, 0);
  }
}

WIN32_LAYER_API std::optional<LOGFONTW> fontInfo(HFONT font) {
  return fontRecord(font);
}

WIN32_LAYER_API std::size_t gdiObjectCount() {
  const DesktopLock lock = lockDesktop();
  return desktop().gdi.applicationObjectCount();
}

WIN32_LAYER_API std::size_t windowHandlePages() {
  const DesktopLock lock = lockDesktop();
  return desktop().windows.handlePages();
}

WIN32_LAYER_API void leaveWindowHandles(std::size_t count) {
  const DesktopLock lock = lockDesktop();
  desktop().windows.leaveHandles(count);
}

WIN32_LAYER_API std::size_t refusedRegionDeletes() {
  const DesktopLock lock = lockDesktop();
  return desktop().gdi.refusedOwnedDeletes;
}

} // namespace win32ctl
