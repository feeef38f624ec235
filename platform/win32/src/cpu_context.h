// The x64 CONTEXT of an interrupted thread, from and back to the signal's ucontext.
#pragma once

#include <ucontext.h>

#include <windows.h>

namespace win32 {

// Fills the control, integer and floating-point parts (ContextFlags = CONTEXT_FULL).
void captureContext(const ucontext_t& machine, CONTEXT& context);

// Writes back the parts that ContextFlags names: CONTEXT_CONTROL (Rip, Rsp, EFlags) and
// CONTEXT_INTEGER (the other general registers).
void applyContext(const CONTEXT& context, ucontext_t& machine);

} // namespace win32
