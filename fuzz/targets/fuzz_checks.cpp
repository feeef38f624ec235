#include "fuzz_checks.h"

#include <cstdio>
#include <cstdlib>
#include <cwchar>

#include "text.h"

std::wstring wideText(const std::string& bytes) {
  std::wstring text = fromUtf8(bytes);
  text.resize(std::wcslen(text.c_str()));
  return text;
}

void require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "fuzz target: expected %s\n", what);
  // An abort, not a trap: the Win32 layer takes over the fault signals while the bridge is bound.
  std::abort();
}
