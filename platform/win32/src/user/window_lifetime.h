// The end of a window's life in the desktop's tables.
#pragma once

#include "desktop.h"

namespace win32::user {

// Forgets the window and, without any message, everything still below it: handles become invalid,
// queued messages for them are dropped, their subclasses, capture and focus go. Called once a
// window's WM_NCDESTROY has returned, and to discard windows silently. The lock is held.
void discardWindow(Desktop& desk, Window& window);

} // namespace win32::user
