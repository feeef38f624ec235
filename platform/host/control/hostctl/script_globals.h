// Script globals read and written the way script does.
#pragma once

#include <hostsdk/hostsdk.h>

namespace hostctl {

// Script's `name = value` for a global: a plain global is created or set, a system global's setter is
// called (a read-only one throws RuntimeError). Initialises the engine if it is not yet.
HOSTSDK_API void setGlobal(const MCHAR* name, Value* value);
// The current value of the global, as script reads it, or null when there is no such global.
HOSTSDK_API Value* readGlobal(const MCHAR* name);
// Removes the global (of any kind); nothing happens when there is none.
HOSTSDK_API void removeGlobal(const MCHAR* name);

}  // namespace hostctl
