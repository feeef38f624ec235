#include "fonts/window_identity.h"

bool isOwnProcessWindow(HWND window) {
  DWORD processId = 0;
  return IsWindow(window) && GetWindowThreadProcessId(window, &processId) != 0 && processId == GetCurrentProcessId();
}

WindowText<200> windowClassName(HWND window) {
  WindowText<200> name;
  GetClassNameW(window, name.buffer.data(), static_cast<int>(name.buffer.size()));
  return name;
}

WindowText<500> windowTitle(HWND window) {
  WindowText<500> title;
  GetWindowTextW(window, title.buffer.data(), static_cast<int>(title.buffer.size()));
  return title;
}
