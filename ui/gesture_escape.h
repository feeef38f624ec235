// The gesture escape: the host's Escape-key interruption of script is held off during a viewport drag.
#pragma once

class NativeBridge;

// Asks the gesture escape to end. It ends at once unless a native call is running; then the call that
// brings the nesting count back to 0 finishes it.
void requestGestureEnd(NativeBridge& bridge);

// Ends one native call into script: the nesting count goes down by one, and the call that brings it back to
// 0 finishes a gesture escape whose end was asked for meanwhile.
void leaveNativeCall(NativeBridge& bridge);
