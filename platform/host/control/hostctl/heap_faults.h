// Fault injection for the host heap.
#pragma once

#include <hostsdk/api.h>

namespace hostctl {

// Makes the next `count` host-heap allocations fail: operator new of HostHeapOperators classes and of
// script values throws std::bad_alloc, the nothrow forms give null. 0 cancels what is still pending.
HOSTSDK_API void failNextAllocations(int count);

}  // namespace hostctl
