// The state changes of the whole bridge: binding to the host's main window and its teardown.
#pragma once

class NativeBridge;

// Ends the binding completely: every hook, subclassing, window and registration of the bridge is removed
// and the bridge is stopped. Safe on a bridge that was never bound.
void teardownBridge(NativeBridge& bridge);
