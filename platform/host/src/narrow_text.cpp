#include "narrow_text.h"

std::string narrowText(const std::wstring& text) {
  std::string narrow;
  narrow.reserve(text.size());
  for (MCHAR unit : text) narrow += static_cast<unsigned long>(unit) < 0x80 ? static_cast<char>(unit) : '?';
  return narrow;
}
