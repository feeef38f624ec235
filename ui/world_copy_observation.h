// The world copy observation: a Shift+press on a host track bar, once the script arms it, is followed to
// the next left release in the thread, which is posted to the dispatch window as the world completion.
#pragma once

#include <windows.h>

class NativeBridge;

// The hook's world copy stage for one retrieved message, run while WorldArmed is set; never throws.
void observeWorldCopy(NativeBridge& bridge, const MSG& message) noexcept;

// The end of the world copy at a left release (`message`, `wParam`), whichever window saw it: the arming of
// every track bar ends, and the world completion is posted unless one is posted already or the bridge is
// stopped. A completion that cannot be posted ends the world copy all the same (WorldArmed is cleared), and
// the failure is reported; nothing is thrown.
void completeWorldCopy(NativeBridge& bridge, UINT message, WPARAM wParam) noexcept;

// The world copy ends without a completion (a script event failed, the bridge was reset, a new Shift+press
// is offered): WorldArmed is cleared and no track bar stays armed, so that no later release completes it.
void endWorldCopy(NativeBridge& bridge) noexcept;
