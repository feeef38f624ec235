// Conversions between the layer's wide strings (UTF-32 in a 32-bit wchar_t) and UTF-8, the
// encoding of file names and of "ccs=UTF-8" files.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace win32 {

// Writes the UTF-8 form of `character` to `out` and returns its length, or 0 if the character is
// not a Unicode scalar value (a surrogate or beyond U+10FFFF).
std::size_t encodeUtf8(wchar_t character, char out[4]);

// Whole-string conversions; nullopt if the input is not valid UTF-32 or UTF-8.
std::optional<std::string> toUtf8(std::wstring_view text);
std::optional<std::wstring> fromUtf8(std::string_view text);

} // namespace win32
