// Message delivery. A message sent to another thread's window waits in that thread's queue until
// the thread retrieves messages (or waits in a send of its own), then runs there; the sender waits
// on its own queue so that it can answer messages sent to it in the meantime, as Windows does to
// keep two threads that send to each other from deadlocking.
#include "message_delivery.h"

#include <algorithm>

#include "callback_escapes.h"

namespace win32::user {

namespace {

// Marks a request answered even if the procedure throws, so its sender never waits for ever.
class Reply {
 public:
  explicit Reply(std::shared_ptr<SentMessage> request) : request_(std::move(request)) {}
  ~Reply() {
    request_->done = true;
    request_->sender->wake.notify_all();
  }
  Reply(const Reply&) = delete;
  Reply& operator=(const Reply&) = delete;

 private:
  std::shared_ptr<SentMessage> request_;
};

} // namespace

LRESULT callProcedure(DesktopLock& lock, Window& window, UINT message, WPARAM wParam, LPARAM lParam) {
  const std::shared_ptr<Window> keepAlive = desktop().windows.hold(window);
  const WNDPROC procedure = window.procedure;
  const HWND handle = window.handle;
  const Unlocked unlocked(lock);
  return win32::callApplication([&] { return procedure(handle, message, wParam, lParam); });
}

LRESULT sendMessage(DesktopLock& lock, Window& window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (window.threadId == 0 || isOwnedByCallingThread(window)) {
    return callProcedure(lock, window, message, wParam, lParam);
  }
  return sendToOtherThread(lock, window, message, wParam, lParam, CrossThreadSend{}).value_or(0);
}

LRESULT sendMessage(DesktopLock& lock, HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* window = findWindowOrFail(desktop(), handle);
  return window == nullptr ? 0 : sendMessage(lock, *window, message, wParam, lParam);
}

std::optional<LRESULT> sendToOtherThread(DesktopLock& lock, Window& window, UINT message, WPARAM wParam,
                                         LPARAM lParam, const CrossThreadSend& how) {
  Desktop& desk = desktop();
  const std::shared_ptr<ThreadQueue> target = desk.queues.find(window.threadId);
  if (!target) {
    return 0;
  }
  const std::shared_ptr<ThreadQueue> caller = desk.queues.current();
  auto request = std::make_shared<SentMessage>(SentMessage{window.handle, message, wParam, lParam, 0, false, caller});
  target->sent.push_back(request);
  target->notify();
  while (!request->done) {
    if (how.answerWhileWaiting && answerSentMessages(lock, *caller)) {
      continue;
    }
    if (!how.deadline) {
      caller->wake.wait(lock);
    } else if (caller->wake.wait_until(lock, *how.deadline) == std::cv_status::timeout && !request->done) {
      std::erase(target->sent, request);
      return std::nullopt;
    }
  }
  return request->result;
}

bool answerSentMessages(DesktopLock& lock, ThreadQueue& queue) {
  Desktop& desk = desktop();
  bool answered = false;
  for (;;) {
    const auto next = std::find_if(queue.sent.begin(), queue.sent.end(), [&desk](const auto& request) {
      const Window* window = desk.windows.find(request->window);
      return window == nullptr || !window->hung;
    });
    if (next == queue.sent.end()) {
      return answered;
    }
    const std::shared_ptr<SentMessage> request = *next;
    queue.sent.erase(next);
    const Reply reply(request);
    if (Window* window = desk.windows.find(request->window)) {
      request->result = callProcedure(lock, *window, request->message, request->wParam, request->lParam);
    }
    answered = true;
  }
}

} // namespace win32::user
