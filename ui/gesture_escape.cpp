#include "ui/gesture_escape.h"

#include <hostsdk/hostsdk.h>

#include "bridge/native_bridge.h"
#include "controller/script_call_frame.h"

namespace {

void finishGestureEscape(NativeBridge& bridge) {
  if (bridge.gestureEscapeActive) ScriptCallFrame::releaseEscape(bridge.savedEscapeEnabled);
  bridge.gestureEscapeActive = false;
  bridge.gestureEndRequested = false;
  bridge.gestureWindow = nullptr;
}

void leaveNativeCall(NativeBridge& bridge) {
  --bridge.nativeCallDepth;
  if (bridge.nativeCallDepth == 0 && bridge.gestureEndRequested) finishGestureEscape(bridge);
}

}  // namespace

void requestGestureEnd(NativeBridge& bridge) {
  if (!bridge.gestureEscapeActive) return;
  bridge.gestureEndRequested = true;
  if (bridge.nativeCallDepth == 0) finishGestureEscape(bridge);
}

NativeCallScope::NativeCallScope(NativeBridge* bridge) : bridge_(bridge) {
  if (bridge_) ++bridge_->nativeCallDepth;
}

NativeCallScope::~NativeCallScope() {
  if (bridge_) leaveNativeCall(*bridge_);
}
