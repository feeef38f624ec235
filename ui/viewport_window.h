// Whether a window lies inside one of the host's viewport panels.
#pragma once

#include <windows.h>

// True when the window or one of its ancestors has the class name "ViewPanel" (exactly).
bool isInViewport(HWND window);
