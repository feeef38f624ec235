// Putting messages into thread queues.
#pragma once

#include "desktop.h"

namespace win32::user {

// The MSG a queue hands out for this message now: the current time and cursor position.
MSG makeQueuedMessage(const Desktop& desk, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Appends a posted message; false with ERROR_NOT_ENOUGH_QUOTA when the queue is full. The lock is held.
bool postToQueue(ThreadQueue& queue, const MSG& message);

} // namespace win32::user
