// PostMessageW, PostThreadMessageW and PostQuitMessage. A message posted to a system window (the
// desktop) is accepted and dropped, as no thread of ours reads the desktop's queue.
#include "message_posting.h"

#include "fault_injection.h"

namespace win32::user {

MSG makeQueuedMessage(const Desktop& desk, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return MSG{window, message, wParam, lParam, GetTickCount(), desk.input.cursor};
}

bool postToQueue(ThreadQueue& queue, const MSG& message) {
  if (queue.posted.size() >= postedMessageLimit) {
    SetLastError(ERROR_NOT_ENOUGH_QUOTA);
    return false;
  }
  queue.posted.push_back(message);
  queue.notify();
  return true;
}

} // namespace win32::user

using namespace win32::user;

namespace {

bool injectedPostFailure() {
  if (!win32::injectedFailure(win32ctl::Fault::PostMessage)) {
    return false;
  }
  SetLastError(ERROR_NOT_ENOUGH_QUOTA);
  return true;
}

} // namespace

extern "C" {

WIN32_LAYER_API BOOL WINAPI PostMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  if (injectedPostFailure()) {
    return FALSE;
  }
  Desktop& desk = desktop();
  const DesktopLock lock = lockDesktop();
  if (hWnd == nullptr) {
    return postToQueue(*desk.queues.current(), makeQueuedMessage(desk, nullptr, Msg, wParam, lParam));
  }
  const Window* window = findWindowOrFail(desk, hWnd);
  if (window == nullptr) {
    return FALSE;
  }
  const std::shared_ptr<ThreadQueue> queue = desk.queues.find(window->threadId);
  return !queue || postToQueue(*queue, makeQueuedMessage(desk, hWnd, Msg, wParam, lParam));
}

WIN32_LAYER_API BOOL WINAPI PostThreadMessageW(DWORD idThread, UINT Msg, WPARAM wParam, LPARAM lParam) {
  if (injectedPostFailure()) {
    return FALSE;
  }
  Desktop& desk = desktop();
  const DesktopLock lock = lockDesktop();
  const std::shared_ptr<ThreadQueue> queue =
      idThread == GetCurrentThreadId() ? desk.queues.current() : desk.queues.find(idThread);
  if (!queue) {
    SetLastError(ERROR_INVALID_THREAD_ID);
    return FALSE;
  }
  return postToQueue(*queue, makeQueuedMessage(desk, nullptr, Msg, wParam, lParam));
}

WIN32_LAYER_API void WINAPI PostQuitMessage(int nExitCode) {
  Desktop& desk = desktop();
  const DesktopLock lock = lockDesktop();
  const std::shared_ptr<ThreadQueue> queue = desk.queues.current();
  queue->quitCode = nExitCode;
  queue->notify();
}

} // extern "C"
