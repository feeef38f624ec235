// The registry of every thread's script state, which the collector scans for roots.
#pragma once

#include <hostsdk/script/thread_locals.h>

namespace threadstates {

// The calling thread's state, created (and registered) if it has none.
HostScript_TLS& current();

// Marks every value a registered state holds: its value fields and every slot of its frame chain.
void markRoots();

// Empties every registered state: no frames, no values, depth 0.
void reset();

}  // namespace threadstates
