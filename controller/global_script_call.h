// One call from native code into a global script function.
#pragma once

#include <hostsdk/hostsdk.h>

#include "controller/script_call_frame.h"

// Open for the object's lifetime, in this order: the calling thread's script state made sure of, a
// ScriptCallFrame, a value-locals frame whose slots hold the function and its arguments, and the exit scope
// that unlinks whatever frames the script leaves behind; then the function is looked up. They close in the
// reverse order on every way out, so that an error of the script reaches the caller only once everything is
// restored. A global that is missing or undefined is no function: nothing is to be called.
class GlobalScriptCall {
 public:
  GlobalScriptCall(const MCHAR* functionName, int argumentCount);
  GlobalScriptCall(const GlobalScriptCall&) = delete;
  GlobalScriptCall& operator=(const GlobalScriptCall&) = delete;

  bool functionDefined() const { return functionDefined_; }
  // The slot of argument `index`: a value put there stays reachable for the collector.
  Value*& argument(int index) { return slots_[index + 1]; }
  // Applies the function to the arguments, with no call context; the result is dropped.
  void apply();

 private:
  ScriptCallFrame frame_;
  ScopedValueLocals slots_;
  MXS_Exit_ValueLocal_Scope exitScope_;
  int argumentCount_;
  bool functionDefined_ = false;
};
