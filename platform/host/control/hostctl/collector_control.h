// Control of the script engine's tracing collector.
#pragma once

#include <hostsdk/api.h>

#include <cstddef>

namespace hostctl {

// Runs a full collection now.
HOSTSDK_API void collectGarbage();

// Stress mode: every allocation of a script value runs a collection first, so a value that native code
// holds without a value-locals slot is freed at once. VLXR_GC_STRESS=1 in the environment turns it on
// at start.
HOSTSDK_API void setCollectorStress(bool on);
HOSTSDK_API bool collectorStress();

// The number of script values on the collector's heap.
HOSTSDK_API std::size_t liveValueCount();

}  // namespace hostctl
