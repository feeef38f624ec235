#include "host_heap.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include "hostctl/heap_faults.h"
#include "hostctl/heap_statistics.h"

namespace {

std::atomic<int> failuresPending{0};
std::atomic<std::size_t> allocationsMade{0};

// Consumes one injected failure if any is pending.
bool injectedFailure() {
  int pending = failuresPending.load();
  while (pending > 0) {
    if (failuresPending.compare_exchange_weak(pending, pending - 1)) return true;
  }
  return false;
}

}  // namespace

namespace hostheap {

void* tryAllocate(std::size_t size) noexcept {
  if (injectedFailure()) return nullptr;
  // malloc(0) may give null; every allocation of the heap is a distinct block.
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block) allocationsMade.fetch_add(1, std::memory_order_relaxed);
  return block;
}

void* allocate(std::size_t size) {
  void* block = tryAllocate(size);
  if (!block) throw std::bad_alloc();
  return block;
}

void release(void* block) noexcept { std::free(block); }

}  // namespace hostheap

namespace hostctl {

void failNextAllocations(int count) { failuresPending = count > 0 ? count : 0; }

std::size_t hostHeapAllocationCount() { return allocationsMade.load(std::memory_order_relaxed); }

}  // namespace hostctl
