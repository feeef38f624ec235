// The window procedure of every class the host desktop registers: the window keeps the font it is
// given with WM_SETFONT and answers it with WM_GETFONT, as the standard controls do; everything else
// goes to DefWindowProcW.
#pragma once

#include <windows.h>

namespace hostdesktop {

inline constexpr int fontKeepingExtraBytes = sizeof(LONG_PTR);

LRESULT CALLBACK fontKeepingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace hostdesktop
