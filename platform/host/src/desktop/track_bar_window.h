// The window procedure of the host's track bars (class hostctl::trackBarClass) and what it saw
// (control API: hostctl::trackBarActivity).
#pragma once

#include <windows.h>

namespace hostdesktop {

// Captures the mouse on a left press and releases it on the left release; a left release, or the
// release of Delete or Backspace, is an edit that invalidates the whole bar without erasing. Everything
// else is a font-keeping window's.
LRESULT CALLBACK trackBarProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Forgets what every track bar saw (resetHost).
void forgetTrackBarActivity();

}  // namespace hostdesktop
