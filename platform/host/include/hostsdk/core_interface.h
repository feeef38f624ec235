// The host's registry of core interfaces, by interface id.
#pragma once

#include "hostsdk/fp_interface.h"

// The interface registered under `id`, or null.
HOSTSDK_API FPInterface* GetCOREInterface(Interface_ID id);

// Registers `fpi` under the id of its descriptor. The first registration under an id stays: a later one
// under the same id is ignored, and so is null.
HOSTSDK_API void RegisterCOREInterface(FPInterface* fpi);
