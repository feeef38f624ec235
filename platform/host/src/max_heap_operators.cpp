#include <hostsdk/heap.h>

#include "host_heap.h"

void* MaxHeapOperators::operator new(std::size_t size) { return hostheap::allocate(size); }
void* MaxHeapOperators::operator new[](std::size_t size) { return hostheap::allocate(size); }
void* MaxHeapOperators::operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return hostheap::tryAllocate(size);
}
void* MaxHeapOperators::operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return hostheap::tryAllocate(size);
}
void MaxHeapOperators::operator delete(void* block) noexcept { hostheap::release(block); }
void MaxHeapOperators::operator delete[](void* block) noexcept { hostheap::release(block); }
void MaxHeapOperators::operator delete(void* block, const std::nothrow_t&) noexcept { hostheap::release(block); }
void MaxHeapOperators::operator delete[](void* block, const std::nothrow_t&) noexcept { hostheap::release(block); }
void* MaxHeapOperators::operator new(std::size_t, void* place) noexcept { return place; }
void MaxHeapOperators::operator delete(void*, void*) noexcept {}
