// What the host heap has handed out, for tests and benchmarks that must see no allocation.
#pragma once

#include <hostsdk/api.h>

#include <cstddef>

namespace hostctl {

// The number of host-heap allocations made since the process started (HostHeapOperators classes, script
// values and every other block of the host SDK layer); failed ones are not counted.
HOSTSDK_API std::size_t hostHeapAllocationCount();

}  // namespace hostctl
