// The COM observation: a left drag that starts in a viewport, once the script arms it, is reported to the
// script step by step (COM frames, processed in the subclass procedure) and its end is posted to the
// dispatch window (the COM completion, decided in the message hook).
#pragma once

#include <windows.h>

class NativeBridge;

// Ends the scene-redraw suspension that a COM completion of this bridge began, if one is in place.
void resumeComRedraw(NativeBridge& bridge);

// What the dispatch window does after the script event of a COM completion: the redraw suspension ends and
// the views are redrawn as CompatMask says. A failure is reported as the COM observation's, not thrown.
void finishComCompletion(NativeBridge& bridge) noexcept;

// The hook's COM stage for one retrieved message; never throws (its failure handler reports).
void observeComInput(NativeBridge& bridge, const MSG& message) noexcept;

// Whether the subclass procedure processes this message of a window with `roles` as a COM frame.
bool startsComFrame(const NativeBridge& bridge, UINT roles, UINT message, WPARAM wParam);

// Lets the window process one drag step and reports it as a COM frame; with frames wrapped, scene redraw
// is suspended meanwhile and the views are redrawn after it. Failures of the processing and the frame
// event are reported, not thrown.
LRESULT processComFrame(NativeBridge& bridge, HWND window, WPARAM wParam, LPARAM lParam);

// What a COM redraw follows: a wrapped COM frame, or the script event of the COM completion.
enum class ComRedrawAfter { frame, completion };

// Redraws the views as CompatMask bits 4 and 5 say, unless the bridge is stopped: bit 4 at the host's
// current time while scene redraw is not disabled; otherwise bit 5 at CompatTime, after a completion only
// when bit 4 is clear.
void redrawAfterCom(const NativeBridge& bridge, ComRedrawAfter moment);
