// Failures injected through the control API: a call checks its fault first and, if one is pending,
// takes its own failure path.
#pragma once

#include "win32_control.h"

namespace win32 {

// True (and one pending failure used up) if the next call of `fault`'s function is to fail.
bool injectedFailure(win32ctl::Fault fault);

} // namespace win32
