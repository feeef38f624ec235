// Case-insensitive matching of script names: ASCII letters fold, every other code unit matches itself,
// the same on every platform.
#pragma once

#include <cstddef>
#include <string>

#include <hostsdk/types.h>

MCHAR foldCase(MCHAR unit);
std::wstring foldedText(const MCHAR* text);
bool sameNameIgnoringCase(const MCHAR* a, const MCHAR* b);
