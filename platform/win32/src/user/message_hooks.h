// Running the WH_GETMESSAGE chain.
#pragma once

#include <windows.h>

#include <win32/user.h>

namespace win32::user {

// Passes a message that GetMessageW or PeekMessageW is about to return through the calling thread's
// WH_GETMESSAGE hooks, which may change it. The lock must not be held.
void runGetMessageHooks(MSG& message, bool removed);

} // namespace win32::user
