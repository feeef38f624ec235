// The window procedure of the host's viewports (class hostctl::viewportClass) and the drag steps it
// processed (control API: hostctl::viewportDragSteps).
#pragma once

#include <windows.h>

namespace hostdesktop {

// Captures the mouse on a left press and releases it on the left release; records every mouse move
// with the left button down as a drag step. Everything else is a font-keeping window's.
LRESULT CALLBACK viewportProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Forgets every drag step (resetHost).
void forgetViewportDragSteps();

}  // namespace hostdesktop
