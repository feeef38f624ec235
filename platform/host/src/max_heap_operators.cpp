#include <hostsdk/heap.h>

#include "host_heap.h"

void* HostHeapOperators::operator new(std::size_t size) { return hostheap::allocate(size); }
void* HostHeapOperators::operator new[](std::size_t size) { return hostheap::allocate(size); }
void* HostHeapOperators::operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return hostheap::tryAllocate(size);
}
void* HostHeapOperators::operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return hostheap::tryAllocate(size);
}
void HostHeapOperators::operator delete(void* block) noexcept { hostheap::release(block); }
void HostHeapOperators::operator delete[](void* block) noexcept { hostheap::release(block); }
void HostHeapOperators::operator delete(void* block, const std::nothrow_t&) noexcept { hostheap::release(block); }
void HostHeapOperators::operator delete[](void* block, const std::nothrow_t&) noexcept { hostheap::release(block); }
void* HostHeapOperators::operator new(std::size_t, void* place) noexcept { return place; }
void HostHeapOperators::operator delete(void*, void*) noexcept {}
