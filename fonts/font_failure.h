// Internal failures of the font manager. The script never sees their texts: each script-facing
// operation replaces any failure by a script error of its own.
#pragma once

#include <stdexcept>

class FontFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr const char* fontCreationFailedText = "Cannot create native UI font";
inline constexpr const char* fontApplyTimedOutText = "Native font apply timed out";
inline constexpr const char* windowEnumerationFailedText = "Native font window enumeration failed";
