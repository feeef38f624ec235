#include "ui/gesture_escape.h"

#include <hostsdk/hostsdk.h>

#include "bridge/native_bridge.h"

namespace {

void finishGestureEscape(NativeBridge& bridge) {
  if (bridge.gestureEscapeActive) escape_enabled = bridge.savedEscapeEnabled;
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

NativeCallScope::NativeCallScope(NativeBridge& bridge) : bridge_(bridge) { ++bridge_.nativeCallDepth; }

NativeCallScope::~NativeCallScope() { leaveNativeCall(bridge_); }
