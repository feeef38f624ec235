// What the font manager reads of a window: whether it belongs to this process, its class name and its
// title, each read into a buffer of the fixed size the Windows call is given.
#pragma once

#include <windows.h>

#include <array>
#include <cstddef>
#include <string_view>

// Only the characters that the call reported are looked at, so the buffer is not filled beforehand.
template <std::size_t Size>
struct WindowText {
  std::array<wchar_t, Size> buffer;
  std::size_t length = 0;

  std::wstring_view view() const { return {buffer.data(), length}; }
};

// The window exists and the process that owns it is this one.
bool isOwnProcessWindow(HWND window);

// Empty for a window that is gone.
WindowText<200> windowClassName(HWND window);
WindowText<500> windowTitle(HWND window);
