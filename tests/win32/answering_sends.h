// Waiting while other threads send to this thread's windows: a send across threads waits until the
// receiving thread answers, and a thread answers only while it retrieves messages or waits in a call
// that does (SendMessage, GetMessage, PeekMessage, MsgWaitForMultipleObjects). A test thread that waits
// for another thread which makes or destroys a child of its window, or paints an edit control in it,
// must answer meanwhile, or both wait for ever.
#pragma once

#include <windows.h>

#include <chrono>
#include <thread>

namespace win32test {

// Answers the messages sent to this thread's windows until `ready()` holds; nothing is taken from the
// queue.
template <class Ready>
void answerSendsUntil(Ready ready) {
  MSG message;
  while (!ready()) {
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace win32test
