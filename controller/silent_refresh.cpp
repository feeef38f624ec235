// "VelmoSilentRefresh": calls a script function with the macro recorder held off.
#include "controller/macro_recorder_suspension.h"
#include "controller/script_primitives.h"

Value* silentRefreshCall(Value** arguments, int count) {
  if (count < 1) throw RuntimeError(L"VelmoSilentRefresh requires a function");
  const MacroRecorderSuspension recorder;
  return arguments[0]->apply(count > 1 ? arguments + 1 : nullptr, count - 1, nullptr);
}
