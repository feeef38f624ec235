// Window geometry in screen coordinates and hit testing. The lock is held.
#pragma once

#include "desktop.h"

namespace win32::user {

// WINDOWPOS flags that SetWindowPos adds for WM_WINDOWPOSCHANGED, as Windows does internally: the
// client area kept its size / its position, so DefWindowProcW sends no WM_SIZE / WM_MOVE.
inline constexpr UINT clientSizeUnchanged = 0x0800;
inline constexpr UINT clientPositionUnchanged = 0x1000;

// The screen position of the window's client origin.
POINT clientOrigin(const Desktop& desk, const Window& window);
RECT screenWindowRect(const Desktop& desk, const Window& window);
RECT screenClientRect(const Desktop& desk, const Window& window);
// The client rectangle from (0, 0).
RECT clientArea(const Window& window);

// The deepest visible window under a screen point (disabled windows stop the search at their parent;
// disabled top-level windows are passed over), or null.
Window* windowAtPoint(const Desktop& desk, POINT screenPoint);
// HTCLIENT, HTCAPTION or HTBORDER for a screen point inside the window.
int hitTest(const Desktop& desk, const Window& window, POINT screenPoint);

} // namespace win32::user
