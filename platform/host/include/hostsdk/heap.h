// Allocation from the host's heap. Classes the host creates or frees derive from HostHeapOperators so that
// their memory always comes from, and goes back to, the host's heap whichever module news them.
#pragma once

#include <cstddef>
#include <new>

#include "hostsdk/api.h"

class HOSTSDK_API HostHeapOperators {
 public:
  static void* operator new(std::size_t size);
  static void* operator new[](std::size_t size);
  static void* operator new(std::size_t size, const std::nothrow_t&) noexcept;
  static void* operator new[](std::size_t size, const std::nothrow_t&) noexcept;
  static void operator delete(void* block) noexcept;
  static void operator delete[](void* block) noexcept;
  static void operator delete(void* block, const std::nothrow_t&) noexcept;
  static void operator delete[](void* block, const std::nothrow_t&) noexcept;
  // Placement forms, so that derived classes can still be constructed in memory they already have.
  static void* operator new(std::size_t size, void* place) noexcept;
  static void operator delete(void* block, void* place) noexcept;
};
