// One call from native code into a global script function.
#pragma once

#include <hostsdk/hostsdk.h>

#include "controller/script_call_frame.h"
#include "ui/gesture_escape.h"

class NativeBridge;

// Open for the object's lifetime, in this order: the call counted as a native call into script in
// `countedIn` (when there is a bridge), the calling thread's script state made sure of, a ScriptCallFrame,
// a value-locals frame whose slots hold the function and its arguments, and the exit scope that unlinks
// whatever frames the script leaves behind; then the function is looked up. They close in the reverse
// order on every way out, so that an error of the script reaches the caller only once everything is
// restored, and a gesture escape that ended meanwhile is finished once the frame has given back what it
// held. A global that is missing or undefined is no function: nothing is to be called.
class GlobalScriptCall {
 public:
  GlobalScriptCall(NativeBridge* countedIn, const MCHAR* functionName, int argumentCount);
  GlobalScriptCall(const GlobalScriptCall&) = delete;
  GlobalScriptCall& operator=(const GlobalScriptCall&) = delete;

  bool functionDefined() const { return functionDefined_; }
  // The slot of argument `index`: a value put there stays reachable for the collector.
  Value*& argument(int index) { return slots_[index + 1]; }
  // Applies the function to the arguments, with no call context; the result is dropped.
  void apply();

 private:
  NativeCallScope counted_;
  ScriptCallFrame frame_;
  ScopedValueLocals slots_;
  HS_Exit_ValueLocal_Scope exitScope_;
  int argumentCount_;
  bool functionDefined_ = false;
};
