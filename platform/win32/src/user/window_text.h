// Copying a window's text into a caller's buffer.
#pragma once

#include <string>

#include <windows.h>

namespace win32::user {

// Copies as much of the text as fits with its terminator into a buffer of `size` characters and
// returns the number of characters copied; nothing is written for a size below 1.
int copyWindowText(const std::wstring& text, LPWSTR buffer, int size);

} // namespace win32::user
