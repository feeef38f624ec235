#include "bridge/script_events.h"

#include <hostsdk/hostsdk.h>

#include "bridge/fault_log.h"
#include "bridge/native_bridge.h"
#include "controller/global_script_call.h"
#include "ui/gesture_escape.h"

namespace {

constexpr const MCHAR* eventFailureText = L"C++ bridge MAXScript event failed";

// One delivery counted in the bridge's nesting count for as long as it runs.
class NativeCall {
 public:
  explicit NativeCall(NativeBridge& bridge) : bridge_(bridge) { ++bridge_.nativeCallDepth; }
  ~NativeCall() { leaveNativeCall(bridge_); }
  NativeCall(const NativeCall&) = delete;
  NativeCall& operator=(const NativeCall&) = delete;

 private:
  NativeBridge& bridge_;
};

void recordEventFailure(NativeBridge& bridge) noexcept {
  traceMessage(eventFailureText, 0, 0);
  try {
    bridge.shortcutError = eventFailureText;
  } catch (...) {
    // The host heap is exhausted: the trace line is the record of the failure.
  }
  bridge.comArmed = false;
  bridge.worldArmed = false;
  requestGestureEnd(bridge);
}

}  // namespace

void callScriptDispatch(NativeBridge& bridge, int code) {
  NativeCall counted(bridge);
  GlobalScriptCall call(L"vlxrnativebridgedispatch", 1);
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
