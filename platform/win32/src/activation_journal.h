// The note that a call which Windows ties to the caller's activation context was made.
#pragma once

#include "win32_activation.h"

namespace win32 {

// Remembers the calling thread's active context as that of the latest `call`.
void noteContextualCall(win32ctl::ContextualCall call);

}  // namespace win32
