// Hardware faults (SIGSEGV, SIGILL, SIGFPE, SIGBUS, SIGTRAP) turned into exception records for the
// vectored handlers. The signal actions are ours only while at least one handler is registered.
#pragma once

#include <cstdint>

namespace win32 {

// Installs the fault signal actions, remembering the previous ones (a sanitizer's, say): a fault
// that no handler continues goes to the previous action, or kills the process with the signal.
void installFaultSignals();
// Puts the previous actions back, unless someone replaced ours in the meantime.
void restoreFaultSignals();

// Gives the calling thread an alternate signal stack, unless it already has one, so that a stack
// overflow on this thread can still reach the handlers.
void provideAlternateSignalStack();

// The fault this thread is dispatching, for the stack walker: a handler's stack runs through the
// signal frame (whose return address is `trampoline`) into the faulting frame.
struct FaultInProgress {
  std::uintptr_t trampoline;
  std::uintptr_t instruction;      // the interrupted instruction pointer
  std::uintptr_t exceptionAddress; // what the record reports for it
};

// The innermost fault being dispatched on this thread, or nullptr.
const FaultInProgress* faultInProgress();

} // namespace win32
