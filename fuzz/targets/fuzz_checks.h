// What the fuzz targets share: the fuzzer's bytes as host text, and the check that keeps an input.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The bytes as the host's wide string, read as UTF-8 (leniently: every input gives a string), up to the
// first NUL, where script strings end.
std::wstring wideText(const std::string& bytes);

// The input's first `count` - 1 lines and the rest, as `count` fields (empty ones for lines it lacks).
std::vector<std::string> fields(const std::string& input, size_t count);

// Prints what did not hold and aborts, so that the fuzzer keeps the input.
void require(bool holds, const char* what);
