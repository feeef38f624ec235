// Calling window procedures and sending messages, within one thread and across threads. Every
// function here takes the desktop lock held and returns with it held; it is released while a
// procedure runs, so a Window reference may be stale afterwards: look the handle up again.
#pragma once

#include <chrono>
#include <optional>

#include "desktop.h"

namespace win32::user {

// Calls the window's procedure on the calling thread.
LRESULT callProcedure(DesktopLock& lock, Window& window, UINT message, WPARAM wParam, LPARAM lParam);

// SendMessageW: calls the procedure directly for the calling thread's windows and the system
// windows, else waits until the owning thread answers.
LRESULT sendMessage(DesktopLock& lock, Window& window, UINT message, WPARAM wParam, LPARAM lParam);
// The same for a handle: 0 with ERROR_INVALID_WINDOW_HANDLE if it is not a window.
LRESULT sendMessage(DesktopLock& lock, HWND handle, UINT message, WPARAM wParam, LPARAM lParam);

struct CrossThreadSend {
  std::optional<std::chrono::steady_clock::time_point> deadline;  // none: wait for ever
  bool answerWhileWaiting = true;  // answer messages sent to the caller meanwhile (not SMTO_BLOCK)
};
// Queues the message for the window's thread and waits for the answer; nothing if the deadline passed
// first (the message is then withdrawn if it has not been taken yet).
std::optional<LRESULT> sendToOtherThread(DesktopLock& lock, Window& window, UINT message, WPARAM wParam,
                                         LPARAM lParam, const CrossThreadSend& how);

// Answers the messages other threads sent to windows of the queue's thread, oldest first; those for
// hung windows keep waiting. Returns whether any was answered.
bool answerSentMessages(DesktopLock& lock, ThreadQueue& queue);

} // namespace win32::user
