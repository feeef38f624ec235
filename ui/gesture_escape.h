// The gesture escape: the host's Escape-key interruption of script is held off during a viewport drag.
#pragma once

class NativeBridge;

// Asks the gesture escape to end. It ends at once unless a native call is running; then the call that
// brings the nesting count back to 0 finishes it.
void requestGestureEnd(NativeBridge& bridge);

// One native call that may run script (a subclass-procedure call, a script event, a controller dispatch,
// an action report), counted in the bridge's nesting count for as long as the scope lives; nothing is
// counted without a bridge. Leaving the call that brings the count back to 0 finishes a gesture escape
// whose end was asked for meanwhile.
class NativeCallScope {
 public:
  explicit NativeCallScope(NativeBridge* bridge);
  ~NativeCallScope();
  NativeCallScope(const NativeCallScope&) = delete;
  NativeCallScope& operator=(const NativeCallScope&) = delete;

 private:
  NativeBridge* bridge_;
};
