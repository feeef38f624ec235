#include "fuzz_checks.h"

#include <cstdio>
#include <cstdlib>

std::wstring wideText(const std::string& bytes) {
  std::wstring text;
  for (size_t at = 0; at < bytes.size();) {
    const auto lead = static_cast<unsigned char>(bytes[at]);
    const size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    char32_t code = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
    bool valid = length > 0 && at + length <= bytes.size();
    for (size_t next = 1; valid && next < length; ++next) {
      const auto continuation = static_cast<unsigned char>(bytes[at + next]);
      valid = (continuation >> 6) == 0x2;
      code = (code << 6) | (continuation & 0x3F);
    }
    if (valid && code == 0) break;
    if (!valid) {
      if (lead == 0) break;
      text += static_cast<wchar_t>(lead);
      ++at;
      continue;
    }
    if (sizeof(wchar_t) == 2 && code >= 0x10000) {
      text += static_cast<wchar_t>(0xD800 + ((code - 0x10000) >> 10));
      text += static_cast<wchar_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
    } else {
      text += static_cast<wchar_t>(code);
    }
    at += length;
  }
  return text;
}

void require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "fuzz target: expected %s\n", what);
  // An abort, not a trap: the Win32 layer takes over the fault signals while the bridge is bound.
  std::abort();
}
