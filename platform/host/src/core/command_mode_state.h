// The command mode the core interface reports, set through the control API.
#pragma once

#include <hostsdk/command_mode.h>

namespace commandmode {

// The current command mode, or null when there is none.
CommandMode* current();
// No command mode from now on.
void reset();

}  // namespace commandmode
