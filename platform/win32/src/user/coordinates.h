// Coordinate arithmetic in 32-bit ints, as Windows does it: moving a point between coordinate systems
// wraps (ClientToScreen adds the origin unchecked), while a rectangle's far edge, made from its origin
// and its size, and its extent stop at the limits of an int.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

#include <windows.h>

namespace win32::user {

inline LONG wrappedSum(LONG a, LONG b) {
  return static_cast<LONG>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

inline LONG wrappedDifference(LONG a, LONG b) {
  return static_cast<LONG>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

inline LONG clampedToInt(long long value) {
  return static_cast<LONG>(std::clamp<long long>(value, std::numeric_limits<LONG>::min(),
                                                 std::numeric_limits<LONG>::max()));
}

// The far edge of a span from `origin` that is `size` long.
inline LONG spanEnd(LONG origin, LONG size) {
  return clampedToInt(static_cast<long long>(origin) + size);
}

// The length of the span from `from` to `to`.
inline LONG spanLength(LONG from, LONG to) {
  return clampedToInt(static_cast<long long>(to) - from);
}

// The point as seen from `origin` (the inverse of offsetPoint).
inline POINT pointFrom(POINT origin, POINT point) {
  return POINT{wrappedDifference(point.x, origin.x), wrappedDifference(point.y, origin.y)};
}

inline POINT offsetPoint(POINT point, POINT offset) {
  return POINT{wrappedSum(point.x, offset.x), wrappedSum(point.y, offset.y)};
}

inline RECT offsetRect(const RECT& rect, POINT offset) {
  return RECT{wrappedSum(rect.left, offset.x), wrappedSum(rect.top, offset.y), wrappedSum(rect.right, offset.x),
              wrappedSum(rect.bottom, offset.y)};
}

} // namespace win32::user
