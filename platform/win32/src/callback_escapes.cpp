#include "callback_escapes.h"

#include <atomic>
#include <cstddef>

#include "win32_control.h"

namespace {

std::atomic<std::size_t> escapes{0};

} // namespace

namespace win32 {

void countCallbackEscape() noexcept { escapes.fetch_add(1, std::memory_order_relaxed); }

void resetCallbackEscapes() noexcept { escapes.store(0, std::memory_order_relaxed); }

} // namespace win32

namespace win32ctl {

WIN32_LAYER_API std::size_t callbackEscapes() { return escapes.load(std::memory_order_relaxed); }

} // namespace win32ctl
