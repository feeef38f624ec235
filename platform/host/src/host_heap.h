// The host heap: every allocation of the host SDK layer goes through here, so that the fault-injection
// control can make the next ones fail.
#pragma once

#include <cstddef>

namespace hostheap {

// Throws std::bad_alloc when the allocation fails (or is made to fail).
void* allocate(std::size_t size);
// Null when the allocation fails (or is made to fail).
void* tryAllocate(std::size_t size) noexcept;
void release(void* block) noexcept;

}  // namespace hostheap
