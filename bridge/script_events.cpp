#include "bridge/script_events.h"

#include <hostsdk/hostsdk.h>

#include "bridge/fault_log.h"
#include "bridge/native_bridge.h"
#include "controller/global_script_call.h"
#include "ui/gesture_escape.h"
#include "ui/world_copy_observation.h"

namespace {

constexpr const MCHAR* eventFailureText = L"C++ bridge HostScript event failed";

void recordEventFailure(NativeBridge& bridge) noexcept {
  traceMessage(eventFailureText, 0, 0);
  try {
    bridge.shortcutError = eventFailureText;
  } catch (...) {
    // The host heap is exhausted: the trace line is the record of the failure.
  }
  bridge.comArmed = false;
  endWorldCopy(bridge);
  requestGestureEnd(bridge);
}

}  // namespace

void callScriptDispatch(NativeBridge& bridge, int code) {
  GlobalScriptCall call(&bridge, L"vlxrnativebridgedispatch", 1);
  if (!call.functionDefined()) return;
  call.argument(0) = Integer::intern(code);
  call.apply();
}

bool raiseScriptEvent(NativeBridge& bridge, int code) noexcept {
  try {
    callScriptDispatch(bridge, code);
    return true;
  } catch (...) {
    recordEventFailure(bridge);
    return false;
  }
}
