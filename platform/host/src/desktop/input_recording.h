// Records the input messages that reach the host's window procedures (hostctl/host_inputs.h).
#pragma once

#include <windows.h>

namespace hostdesktop {

// The time of the message being dispatched. GetMessageTime answers the message retrieved last, which a
// message loop run during the dispatch (script that pumps) moves on; where the platform cannot tell the
// dispatched message, it is GetMessageTime all the same.
LONG dispatchedMessageTime();

// Adds the message to the record when it is an input message; anything else is left out.
void recordInput(HWND window, UINT message, WPARAM wParam) noexcept;

// The class procedure `procedure`, recording each input message before it processes it.
template <WNDPROC procedure>
LRESULT CALLBACK recordingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  recordInput(window, message, wParam);
  return procedure(window, message, wParam, lParam);
}

}  // namespace hostdesktop
