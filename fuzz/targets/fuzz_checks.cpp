#include "fuzz_checks.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cwchar>

#include "text.h"

std::wstring wideText(const std::string& bytes) {
  std::wstring text = fromUtf8(bytes);
  text.resize(std::wcslen(text.c_str()));
  return text;
}

std::vector<std::string> fields(const std::string& input, size_t count) {
  std::vector<std::string> split;
  size_t at = 0;
  while (split.size() + 1 < count && at <= input.size()) {
    const size_t end = std::min(input.find('\n', at), input.size());
    split.push_back(input.substr(at, end - at));
    at = end + 1;
  }
  split.push_back(at < input.size() ? input.substr(at) : std::string());
  split.resize(count);
  return split;
}

void require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "fuzz target: expected %s\n", what);
  // An abort, not a trap: the Win32 layer takes over the fault signals while the bridge is bound.
  std::abort();
}
