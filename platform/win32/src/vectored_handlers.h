// The vectored exception handler list, shared by hardware faults and RaiseException.
#pragma once

#include <windows.h>

namespace win32 {

// Calls the registered handlers in order until one returns EXCEPTION_CONTINUE_EXECUTION and
// returns whether one did. It takes no lock and allocates nothing, so it runs inside a signal
// handler, on several threads at once, while other threads add or remove handlers. A C++ exception
// thrown by a handler ends the process.
bool dispatchToVectoredHandlers(EXCEPTION_POINTERS& exception) noexcept;

} // namespace win32
