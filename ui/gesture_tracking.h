// The start of the gesture escape on a left press in a viewport, and the detection of its end in the
// gesture window's messages.
#pragma once

#include <windows.h>

class NativeBridge;

// The hook's gesture stage for one retrieved message; never throws (its failure handler reports).
void startGestureEscapeOnPress(NativeBridge& bridge, const MSG& message) noexcept;

// Run by the subclass procedure on entry: a message that ends the drag in the gesture window asks for
// the end of the gesture escape.
void detectGestureEnd(NativeBridge& bridge, HWND window, UINT message, WPARAM wParam);
