// The host's action manager behind the core interface.
#pragma once

#include <hostsdk/action_table.h>

namespace actionmanager {

// The manager, or null while the control API has removed it.
IActionManager* current();
// Tables, accelerators and the manager back as after start-up: no tables, accelerators enabled.
void reset();

}  // namespace actionmanager
