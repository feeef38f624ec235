// Discarding windows: the bookkeeping that follows WM_NCDESTROY.
#include "window_lifetime.h"

#include <algorithm>
#include <vector>

#include "window_regions.h"

namespace win32::user {

namespace {

void dropQueuedMessages(Desktop& desk, const Window& window) {
  const auto queue = desk.queues.find(window.threadId);
  if (!queue) {
    return;
  }
  std::erase_if(queue->posted, [&](const MSG& message) { return message.hwnd == window.handle; });
  std::erase_if(queue->input, [&](const InputMessage& input) { return input.message.hwnd == window.handle; });
}

void dropInputReferences(Desktop& desk, HWND handle) {
  desk.queues.forEach([handle](ThreadQueue& queue) {
    if (queue.focus == handle) {
      queue.focus = nullptr;
    }
    if (queue.capture == handle) {
      queue.capture = nullptr;
    }
  });
  if (desk.input.mouseCapture == handle) {
    desk.input.mouseCapture = nullptr;
  }
  if (desk.input.lastClick.window == handle) {
    desk.input.lastClick = InputState::Click{};
  }
}

} // namespace

void discardWindow(Desktop& desk, Window& window) {
  const std::vector<Window*> children = window.children;
  for (Window* child : children) {
    discardWindow(desk, *child);
  }
  dropQueuedMessages(desk, window);
  dropInputReferences(desk, window.handle);
  desk.subclasses.forget(window.handle);
  releaseWindowRegion(desk, window);
  for (Window* other : desk.windows.descendants(desk.windows.desktop())) {
    if (other->owner == window.handle) {
      other->owner = nullptr;
    }
  }
  --window.windowClass->windowCount;
  desk.windows.remove(window);
}

} // namespace win32::user
