// The control API of the host: its state between tests and its core interfaces, and (through the
// headers included below) script globals, the collector, the heap's fault injection and the journal of
// constructed host objects.
#pragma once

#include <hostsdk/hostsdk.h>

#include "hostctl/collector_control.h"
#include "hostctl/heap_faults.h"
#include "hostctl/script_globals.h"
#include "hostctl/static_objects.h"

namespace hostctl {

// Returns the host to its state at start: an empty scene (resetScene), no core interfaces, the script engine not initialised (no
// global table; every primitive that exists waits for init_HostScript again), every script value freed,
// every thread's state emptied, the script flags and the collector's stress mode at their defaults, no
// allocation failure pending, an empty construction journal. Call it with no value-locals frame pushed.
HOSTSDK_API void resetHost();

// The host loses the interface registered under `id`, as if it had never been registered.
HOSTSDK_API void unregisterCoreInterface(Interface_ID id);

// While set, RegisterCOREInterface registers nothing, as a host that can take no more interfaces would
// (cleared by resetHost).
HOSTSDK_API void refuseCoreInterfaceRegistrations(bool refusing);

}  // namespace hostctl
