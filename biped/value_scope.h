// The scope of the script values that a bridge operation builds for its caller.
#pragma once

#include <hostsdk/hostsdk.h>

// Value locals on the calling script thread's chain keep the values alive while they are built (the
// collector may run at every allocation); the exit scope unlinks whatever frames an error leaves behind.
// The result goes to the thread's result slot, which keeps it alive for the caller once the locals are
// gone.
class ValueScope {
 public:
  explicit ValueScope(int count) : locals_(count) {}

  // Keeps value in local `slot` and gives it back.
  template <class V>
  V* keep(int slot, V* value) {
    locals_[slot] = value;
    return value;
  }
  Value* local(int slot) { return locals_[slot]; }

  // Stores result as the thread's result value and gives it back.
  Value* result(Value* value);

 private:
  ScopedValueLocals locals_;
  HS_Exit_ValueLocal_Scope exitScope_{true, nullptr};
};
