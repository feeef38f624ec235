#include "fonts/window_identity.h"

#include <algorithm>

namespace {

// What GetClassNameW or GetWindowTextW reported: the characters copied, 0 when nothing was.
template <std::size_t Size>
std::size_t reportedLength(int copied) {
  return static_cast<std::size_t>(std::clamp(copied, 0, static_cast<int>(Size) - 1));
}

}  // namespace

// GetWindowThreadProcessId answers 0 for a handle that names no window, so it alone tells both.
bool isOwnProcessWindow(HWND window) {
  DWORD processId = 0;
  return GetWindowThreadProcessId(window, &processId) != 0 && processId == GetCurrentProcessId();
}

WindowText<200> windowClassName(HWND window) {
  WindowText<200> name;
  name.length = reportedLength<200>(GetClassNameW(window, name.buffer.data(), static_cast<int>(name.buffer.size())));
  return name;
}

WindowText<500> windowTitle(HWND window) {
  WindowText<500> title;
  title.length =
      reportedLength<500>(GetWindowTextW(window, title.buffer.data(), static_cast<int>(title.buffer.size())));
  return title;
}
