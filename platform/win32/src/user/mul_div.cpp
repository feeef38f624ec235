// kernel32's MulDiv.
#include <cstdint>
#include <limits>

#include <windows.h>

#include <win32/gdi.h>

extern "C" {

WIN32_LAYER_API int WINAPI MulDiv(int nNumber, int nNumerator, int nDenominator) {
  if (nDenominator == 0) {
    return -1;
  }
  const std::int64_t product = static_cast<std::int64_t>(nNumber) * nNumerator;
  const std::int64_t divisor = nDenominator < 0 ? -static_cast<std::int64_t>(nDenominator) : nDenominator;
  const std::int64_t dividend = nDenominator < 0 ? -product : product;
  // Rounds half away from zero.
  const std::int64_t half = divisor / 2;
  const std::int64_t quotient = dividend >= 0 ? (dividend + half) / divisor : (dividend - half) / divisor;
  if (quotient > std::numeric_limits<int>::max() || quotient < -std::numeric_limits<int>::max()) {
    return -1;
  }
  return static_cast<int>(quotient);
}

} // extern "C"
