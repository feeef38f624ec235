// What the fuzz targets share: the fuzzer's bytes as host text, and the check that keeps an input.
#pragma once

#include <string>

// The bytes as the host's wide string: UTF-8 where it is, each other byte as the code point of its value,
// up to the first NUL (script strings end there), so that every input gives a string.
std::wstring wideText(const std::string& bytes);

// Prints what did not hold and aborts, so that the fuzzer keeps the input.
void require(bool holds, const char* what);
