// What the font manager reads of a window: whether it belongs to this process, its class name and its
// title, each into a zero-filled buffer of the fixed size the Windows call is given.
#pragma once

#include <windows.h>

#include <array>
#include <cstddef>
#include <string_view>

template <std::size_t Size>
struct WindowText {
  std::array<wchar_t, Size> buffer{};
  std::wstring_view view() const { return buffer.data(); }
};

// The window exists and the process that owns it is this one.
bool isOwnProcessWindow(HWND window);

// Empty for a window that is gone.
WindowText<200> windowClassName(HWND window);
WindowText<500> windowTitle(HWND window);
