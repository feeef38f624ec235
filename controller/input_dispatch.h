// The call of the global script function "velmolegacyinputdispatch", which decides what an edit of the
// controller means.
#pragma once

#include <hostsdk/hostsdk.h>

class LegacyInput;

// Why the script function is called.
enum InputPhase : int {
  setPhase = 0,             // a change of the value was asked for
  cycleStartedPhase = 1,    // a mouse cycle on the controller started
  cycleCompletedPhase = 2,  // and completed
};

// Calls the function with the controller, the phase, a new script matrix holding a copy of matrix, and
// moveRotateScale; its result is dropped. Without the function a set stores matrix as "cachedTM" itself and
// the mouse cycles are dropped. A script error passes on to the caller unchanged, once the call is closed.
void callInputDispatch(LegacyInput& controller, InputPhase phase, const Matrix3& matrix, BYTE moveRotateScale);
