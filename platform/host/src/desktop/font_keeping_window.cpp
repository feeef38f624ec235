#include "desktop/font_keeping_window.h"

namespace hostdesktop {

namespace {

constexpr int fontSlot = 0;

}  // namespace

LRESULT CALLBACK fontKeepingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_GETFONT:
      return GetWindowLongPtrW(window, fontSlot);
    case WM_SETFONT:
      SetWindowLongPtrW(window, fontSlot, static_cast<LONG_PTR>(wParam));
      if (LOWORD(lParam) != 0) InvalidateRect(window, nullptr, TRUE);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace hostdesktop
