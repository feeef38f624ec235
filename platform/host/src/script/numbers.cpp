#include <hostsdk/script/errors.h>
#include <hostsdk/script/values.h>

#include <array>
#include <climits>
#include <cmath>
#include <sstream>

namespace {

constexpr int smallestShared = -128;
constexpr int largestShared = 1023;

// The shared small integers: created once, outside the collector's heap, never freed.
const std::array<Integer*, largestShared - smallestShared + 1>& sharedIntegers() {
  static const auto integers = [] {
    std::array<Integer*, largestShared - smallestShared + 1> made{};
    for (int number = smallestShared; number <= largestShared; ++number) {
      made[static_cast<size_t>(number - smallestShared)] = ::new Integer(number);
    }
    return made;
  }();
  return integers;
}

}  // namespace

Integer* Integer::intern(int number) {
  if (number >= smallestShared && number <= largestShared) {
    return sharedIntegers()[static_cast<size_t>(number - smallestShared)];
  }
  return new Integer(number);
}

HWND Integer::to_hwnd() { return reinterpret_cast<HWND>(static_cast<INT_PTR>(value)); }

std::wstring Integer::to_display_string() { return std::to_wstring(value); }

IntegerPtr* IntegerPtr::intern(INT_PTR number) { return new IntegerPtr(number); }

int IntegerPtr::to_int() {
  if (value < INT_MIN || value > INT_MAX) throw ConversionError(this, L"Integer");
  return static_cast<int>(value);
}

HWND IntegerPtr::to_hwnd() { return reinterpret_cast<HWND>(value); }

std::wstring IntegerPtr::to_display_string() { return std::to_wstring(value); }

int Float::to_int() {
  const float truncated = std::trunc(value);
  // The float nearest INT_MAX rounds up to 2^31, which no int holds.
  if (!(truncated >= static_cast<float>(INT_MIN) && truncated < static_cast<float>(INT_MAX))) {
    throw ConversionError(this, L"Integer");
  }
  return static_cast<int>(truncated);
}

// As the script console prints floats: "1.5", "2.0", "1e+20" (six significant digits).
std::wstring Float::to_display_string() {
  std::wostringstream text;
  text << value;
  std::wstring shown = text.str();
  if (std::isfinite(value) && shown.find_first_of(L".e") == std::wstring::npos) shown += L".0";
  return shown;
}
