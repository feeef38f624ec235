// The host heap's count of allocations, which tests and benchmarks read around code that must not
// allocate.
#include <hostctl/heap_faults.h>
#include <hostctl/heap_statistics.h>
#include <hostsdk/hostsdk.h>

#include <new>

#include "host_fixture.h"

namespace {

using HeapStatisticsTest = HostTest;

struct OnTheHostHeap : HostHeapOperators {
  int payload = 0;
};

TEST_F(HeapStatisticsTest, CountsEveryBlockHandedOutAndNoFailedOne) {
  std::size_t before = hostctl::hostHeapAllocationCount();
  delete new OnTheHostHeap;
  {
    ScopedValueLocals roots(1);
    roots[0] = new String(L"counted");
  }
  EXPECT_EQ(before + 3, hostctl::hostHeapAllocationCount());  // the object, the value and its text

  before = hostctl::hostHeapAllocationCount();
  hostctl::failNextAllocations(1);
  EXPECT_EQ(nullptr, new (std::nothrow) OnTheHostHeap);
  EXPECT_EQ(before, hostctl::hostHeapAllocationCount());
}

}  // namespace
