#include "ui/viewport_window.h"

#include <cwchar>

bool isInViewport(HWND window) {
  for (HWND current = window; current; current = GetParent(current)) {
    wchar_t className[128] = {};
    if (GetClassNameW(current, className, 128) > 0 && std::wcscmp(className, L"ViewPanel") == 0) return true;
  }
  return false;
}
