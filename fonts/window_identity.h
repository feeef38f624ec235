// What the font manager reads of a window: whether it belongs to this process, its class name and its
// title, each read into a buffer of the fixed size the Windows call is given.
#pragma once

#include <windows.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

// Only the characters that the call reported are looked at, so the buffer is not filled beforehand.
template <std::size_t Size>
struct WindowText {
  std::array<wchar_t, Size> buffer;
  std::size_t length = 0;

  std::wstring_view view() const { return {buffer.data(), length}; }

  // What GetClassNameW or GetWindowTextW reported: the characters copied, 0 when nothing was.
  void setReported(int copied) { length = static_cast<std::size_t>(std::clamp(copied, 0, static_cast<int>(Size) - 1)); }
};

// The window exists and the process that owns it is `processId`. GetWindowThreadProcessId answers 0 for
// a handle that names no window, so it alone tells both.
inline bool isWindowOfProcess(HWND window, DWORD processId) {
  DWORD owner = 0;
  return GetWindowThreadProcessId(window, &owner) != 0 && owner == processId;
}

// The window exists and the process that owns it is this one.
inline bool isOwnProcessWindow(HWND window) { return isWindowOfProcess(window, GetCurrentProcessId()); }

// Empty for a window that is gone.
inline WindowText<200> windowClassName(HWND window) {
  WindowText<200> name;
  name.setReported(GetClassNameW(window, name.buffer.data(), static_cast<int>(name.buffer.size())));
  return name;
}

inline WindowText<500> windowTitle(HWND window) {
  WindowText<500> title;
  title.setReported(GetWindowTextW(window, title.buffer.data(), static_cast<int>(title.buffer.size())));
  return title;
}
