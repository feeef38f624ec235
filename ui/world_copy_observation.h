// The world copy observation: a Shift+press on a host track bar, once the script arms it, is followed to
// the next left release in the thread, which is posted to the dispatch window as the world completion.
#pragma once

#include <windows.h>

class NativeBridge;

// The hook's world copy stage for one retrieved message, run while WorldArmed is set; never throws (its
// failure handler reports).
void observeWorldCopy(NativeBridge& bridge, const MSG& message) noexcept;

// Posts the world completion unless one is already posted or the bridge is stopped.
void postWorldCompletion(NativeBridge& bridge);
