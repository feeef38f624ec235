// Non-client metrics: how much of a window its frame and caption take, and the size limits
// WM_GETMINMAXINFO starts from.
#pragma once

#include <windows.h>

#include <win32/user.h>

namespace win32::user {

// The thickness of the non-client area on each side (left, top, right, bottom) for these styles.
RECT frameInsets(DWORD style, DWORD exStyle);
// The caption band's height (0 without WS_CAPTION).
LONG captionHeight(DWORD style);
// The client rectangle DefWindowProcW computes for WM_NCCALCSIZE from a window rectangle.
RECT clientFromWindowRect(const RECT& windowRect, DWORD style, DWORD exStyle);
MINMAXINFO defaultMinMaxInfo(DWORD style, DWORD exStyle);

} // namespace win32::user
