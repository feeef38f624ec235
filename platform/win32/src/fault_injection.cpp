// Pending injected failures, one counter per fault.
#include "fault_injection.h"

#include <array>
#include <atomic>
#include <cstddef>

#include "callback_escapes.h"

namespace {

std::array<std::atomic<unsigned>, static_cast<std::size_t>(win32ctl::Fault::Count)> pendingFailures{};

std::atomic<unsigned>& pending(win32ctl::Fault fault) {
  return pendingFailures[static_cast<std::size_t>(fault)];
}

} // namespace

namespace win32 {

bool injectedFailure(win32ctl::Fault fault) {
  std::atomic<unsigned>& counter = pending(fault);
  unsigned remaining = counter.load(std::memory_order_relaxed);
  while (remaining != 0 && !counter.compare_exchange_weak(remaining, remaining - 1, std::memory_order_relaxed)) {
  }
  return remaining != 0;
}

} // namespace win32

namespace win32ctl {

WIN32_LAYER_API void failNext(Fault fault, unsigned count) {
  pending(fault).store(count, std::memory_order_relaxed);
}

WIN32_LAYER_API void reset() {
  for (std::atomic<unsigned>& counter : pendingFailures) {
    counter.store(0, std::memory_order_relaxed);
  }
  win32::resetCallbackEscapes();
}

} // namespace win32ctl
