// The shortcut gate of the message hook: key presses of a few host commands are offered to the script
// before the host sees them, and taken away from the host when the script accepts them.
#pragma once

#include <windows.h>

class NativeBridge;

// Runs the gate for one retrieved message; may turn it into WM_NULL. Throws on failure (the hook's
// handler for this stage reports it).
void runShortcutGate(NativeBridge& bridge, MSG& message);

// The stage handler: marks the gate failed, clears both switches and stores the stage's text.
void failShortcutGate(NativeBridge& bridge, const MSG& message) noexcept;
