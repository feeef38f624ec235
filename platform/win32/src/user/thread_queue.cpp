// Thread queues and the thread-exit clean-up that Windows does when a thread with windows ends.
#include "thread_queue.h"

#include "desktop.h"

namespace win32::user {

namespace {

// Constructed the first time a thread gets a queue; its destructor runs when the thread exits.
struct ThreadExitCleanup {
  const DWORD threadId = GetCurrentThreadId();
  ~ThreadExitCleanup() { threadExited(threadId); }
};

} // namespace

void ThreadQueue::clear() {
  posted.clear();
  input.clear();
  for (const auto& request : sent) {
    request->done = true;
    request->sender->wake.notify_all();
  }
  sent.clear();
  quitCode.reset();
  keyState.fill(0);
  focus = nullptr;
  capture = nullptr;
}

std::shared_ptr<ThreadQueue> QueueTable::current() {
  const DWORD threadId = GetCurrentThreadId();
  auto& queue = queues_[threadId];
  if (!queue) {
    thread_local ThreadExitCleanup cleanup;
    queue = std::make_shared<ThreadQueue>(threadId);
  }
  return queue;
}

std::shared_ptr<ThreadQueue> QueueTable::find(DWORD threadId) const {
  const auto found = queues_.find(threadId);
  return found == queues_.end() ? nullptr : found->second;
}

void QueueTable::remove(DWORD threadId) {
  queues_.erase(threadId);
}

} // namespace win32::user
