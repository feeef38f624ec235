// The host's macro recorder held off for a scope, so that what native code does on script's behalf is not
// recorded as the user's own action.
#pragma once

class MacroRecorderSuspension {
 public:
  // Disables the macro recorder when the core interface offers one.
  MacroRecorderSuspension();
  // Enables it again, once, if this scope disabled it and the core interface still offers it.
  ~MacroRecorderSuspension();
  MacroRecorderSuspension(const MacroRecorderSuspension&) = delete;
  MacroRecorderSuspension& operator=(const MacroRecorderSuspension&) = delete;

 private:
  bool disabled_ = false;
};
