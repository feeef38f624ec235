// Device contexts of windows and of the screen.
#pragma once

#include "desktop.h"

namespace win32::user {

// A new device context for the window (NULL: the screen). The lock is held.
HDC createDeviceContext(Desktop& desk, HWND window);
// Releases a device context of that window; false if it is not one.
bool releaseDeviceContext(Desktop& desk, HWND window, HDC dc);

} // namespace win32::user
