// Application callbacks (window, subclass and hook procedures, enumeration callbacks) are called through
// callApplication. Windows makes no promise for an exception that leaves one, so the layer counts every
// such crossing for tests (win32ctl::callbackEscapes) and lets the exception go on unchanged.
#pragma once

#include <utility>

namespace win32 {

void countCallbackEscape() noexcept;
// win32ctl::reset() starts the count again.
void resetCallbackEscapes() noexcept;

template <typename Call>
decltype(auto) callApplication(Call&& call) {
  try {
    return std::forward<Call>(call)();
  } catch (...) {
    countCallbackEscape();
    throw;
  }
}

} // namespace win32
