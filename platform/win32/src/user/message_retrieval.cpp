// GetMessageW, PeekMessageW, WaitMessage and DispatchMessageW. A retrieval first answers messages
// sent from other threads, then takes the first posted message that passes the filters, else the
// first input message, else WM_QUIT, else a WM_PAINT for a window that needs painting. Removing an
// input message applies its key transition to the thread's key state; WM_PAINT is never removed.
// The WH_GETMESSAGE hooks see the message last, without the lock, and may change what is returned.
#include <algorithm>
#include <optional>

#include "desktop.h"
#include "key_state.h"
#include "message_delivery.h"
#include "message_hooks.h"
#include "painting.h"
#include "win32_desktop.h"

namespace win32::user {

namespace {

const HWND threadMessagesOnly = reinterpret_cast<HWND>(-1);

struct Filter {
  HWND window;  // NULL: all; -1: only messages without a window
  UINT first;
  UINT last;
  UINT kinds;  // QS_* bits

  bool passes(const Desktop& desk, const MSG& message) const {
    if (first <= last && (first != 0 || last != 0) && (message.message < first || message.message > last)) {
      return false;
    }
    if (window == nullptr) {
      return true;
    }
    if (window == threadMessagesOnly || message.hwnd == nullptr) {
      return window == threadMessagesOnly && message.hwnd == nullptr;
    }
    if (message.hwnd == window) {
      return true;
    }
    const Window* target = desk.windows.find(message.hwnd);
    const Window* filterWindow = desk.windows.find(window);
    return target != nullptr && filterWindow != nullptr && isAncestor(*filterWindow, *target);
  }
};

std::optional<MSG> takePosted(Desktop& desk, ThreadQueue& queue, const Filter& filter, bool remove) {
  const auto found = std::find_if(queue.posted.begin(), queue.posted.end(),
                                  [&](const MSG& message) { return filter.passes(desk, message); });
  if (found == queue.posted.end()) {
    return std::nullopt;
  }
  const MSG message = *found;
  if (remove) {
    queue.posted.erase(found);
  }
  return message;
}

std::optional<MSG> takeInput(Desktop& desk, ThreadQueue& queue, const Filter& filter, bool remove) {
  const auto found = std::find_if(queue.input.begin(), queue.input.end(),
                                  [&](const InputMessage& input) { return filter.passes(desk, input.message); });
  if (found == queue.input.end()) {
    return std::nullopt;
  }
  const InputMessage input = *found;
  if (remove) {
    if (input.key != 0) {
      applyKeyTransition(queue.keyState, input.key, input.keyDown);
    }
    queue.input.erase(found);
  }
  return input.message;
}

std::optional<MSG> takeQuit(ThreadQueue& queue, bool remove) {
  if (!queue.quitCode) {
    return std::nullopt;
  }
  const MSG message{nullptr, WM_QUIT, static_cast<WPARAM>(*queue.quitCode), 0, GetTickCount(), POINT{}};
  if (remove) {
    queue.quitCode.reset();
  }
  return message;
}

std::optional<MSG> paintMessage(Desktop& desk, const ThreadQueue& queue, const Filter& filter) {
  for (const Window* window : desk.windows.windowsOfThread(queue.threadId)) {
    const MSG message{window->handle, WM_PAINT, 0, 0, GetTickCount(), desk.input.cursor};
    if (needsPaint(desk, *window) && filter.passes(desk, message)) {
      return message;
    }
  }
  return std::nullopt;
}

std::optional<MSG> nextMessage(Desktop& desk, ThreadQueue& queue, const Filter& filter, bool remove) {
  std::optional<MSG> message;
  if ((filter.kinds & QS_POSTMESSAGE) != 0) {
    message = takePosted(desk, queue, filter, remove);
  }
  // The input the layer has: keys and the mouse.
  if (!message && (filter.kinds & (QS_KEY | QS_MOUSE)) != 0) {
    message = takeInput(desk, queue, filter, remove);
  }
  if (!message) {
    // WM_QUIT passes every filter.
    message = takeQuit(queue, remove);
  }
  if (!message && (filter.kinds & QS_PAINT) != 0) {
    message = paintMessage(desk, queue, filter);
  }
  return message;
}

enum class Retrieved { Message, Nothing, BadWindow };

// The time of the message that the calling thread's innermost DispatchMessageW delivers.
thread_local std::optional<DWORD> dispatchedTime;

class Dispatching {
 public:
  explicit Dispatching(DWORD time) : outer_(dispatchedTime) { dispatchedTime = time; }
  ~Dispatching() { dispatchedTime = outer_; }
  Dispatching(const Dispatching&) = delete;
  Dispatching& operator=(const Dispatching&) = delete;

 private:
  std::optional<DWORD> outer_;
};

Retrieved retrieve(MSG& out, const Filter& filter, bool remove, bool wait) {
  Desktop& desk = desktop();
  DesktopLock lock = lockDesktop();
  const std::shared_ptr<ThreadQueue> queue = desk.queues.current();
  std::optional<MSG> message;
  for (;;) {
    if ((filter.kinds & QS_SENDMESSAGE) != 0) {
      answerSentMessages(lock, *queue);
    }
    if (filter.window != nullptr && filter.window != threadMessagesOnly &&
        findWindowOrFail(desk, filter.window) == nullptr) {
      return Retrieved::BadWindow;
    }
    queue->seenArrivals = queue->arrivals;
    message = nextMessage(desk, *queue, filter, remove);
    if (message || !wait) {
      break;
    }
    queue->wake.wait(lock);
  }
  if (message) {
    queue->messageTime = message->time;
  }
  lock.unlock();
  if (!message) {
    return Retrieved::Nothing;
  }
  out = *message;
  runGetMessageHooks(out, remove);
  return Retrieved::Message;
}

Filter makeFilter(HWND window, UINT first, UINT last, UINT flags) {
  const UINT kinds = HIWORD(flags);
  return Filter{window, first, last, kinds != 0 ? kinds : QS_INPUT | QS_POSTMESSAGE | QS_PAINT | QS_SENDMESSAGE};
}

} // namespace

} // namespace win32::user

using namespace win32::user;

extern "C" {

WIN32_LAYER_API BOOL WINAPI GetMessageW(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax) {
  switch (retrieve(*lpMsg, makeFilter(hWnd, wMsgFilterMin, wMsgFilterMax, 0), true, true)) {
    case Retrieved::BadWindow:
      return -1;
    default:
      return lpMsg->message == WM_QUIT ? 0 : 1;
  }
}

WIN32_LAYER_API BOOL WINAPI PeekMessageW(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax,
                                         UINT wRemoveMsg) {
  const Filter filter = makeFilter(hWnd, wMsgFilterMin, wMsgFilterMax, wRemoveMsg);
  return retrieve(*lpMsg, filter, (wRemoveMsg & PM_REMOVE) != 0, false) == Retrieved::Message;
}

WIN32_LAYER_API BOOL WINAPI WaitMessage() {
  Desktop& desk = desktop();
  DesktopLock lock = lockDesktop();
  const std::shared_ptr<ThreadQueue> queue = desk.queues.current();
  for (;;) {
    if (answerSentMessages(lock, *queue) || queue->arrivals != queue->seenArrivals) {
      queue->seenArrivals = queue->arrivals;
      return TRUE;
    }
    queue->wake.wait(lock);
  }
}

WIN32_LAYER_API LONG WINAPI GetMessageTime() {
  const DesktopLock lock = lockDesktop();
  return static_cast<LONG>(desktop().queues.current()->messageTime);
}

WIN32_LAYER_API LRESULT WINAPI DispatchMessageW(const MSG* lpMsg) {
  if (lpMsg == nullptr || lpMsg->hwnd == nullptr) {
    return 0;
  }
  Desktop& desk = desktop();
  DesktopLock lock = lockDesktop();
  Window* window = findWindowOrFail(desk, lpMsg->hwnd);
  if (window == nullptr || !isOwnedByCallingThread(*window)) {
    return 0;
  }
  const Dispatching dispatching(lpMsg->time);
  return callProcedure(lock, *window, lpMsg->message, lpMsg->wParam, lpMsg->lParam);
}

} // extern "C"

namespace win32ctl {

WIN32_LAYER_API LONG dispatchedMessageTime() {
  return dispatchedTime ? static_cast<LONG>(*dispatchedTime) : GetMessageTime();
}

} // namespace win32ctl
