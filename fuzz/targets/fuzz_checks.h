// What the fuzz targets share: the fuzzer's bytes as host text, and the check that keeps an input.
#pragma once

#include <string>

// The bytes as the host's wide string, read as UTF-8 (leniently: every input gives a string), up to the
// first NUL, where script strings end.
std::wstring wideText(const std::string& bytes);

// Prints what did not hold and aborts, so that the fuzzer keeps the input.
void require(bool holds, const char* what);
