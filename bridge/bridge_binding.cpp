#include "bridge/bridge_binding.h"

#include <windows.h>

#include "bridge/native_bridge.h"
#include "ui/gesture_escape.h"

void teardownBridge(NativeBridge& bridge) {
  requestGestureEnd(bridge);

  bridge.clients.clear();

  bridge.stopped = true;
  bridge.notificationPosted = false;
  bridge.worldCompletionPosted = false;
  bridge.comCompletionPosted = false;
  bridge.trackEditPosted = false;

  bridge.worldArmed = false;
  bridge.copyBlocked = false;
  bridge.nativeNavigation = false;
  bridge.nativeAccepted = false;
  bridge.nativeShortcuts = false;
  bridge.comArmed = false;
  bridge.comCanceled = false;
  bridge.worldCanceled = false;
  bridge.comCancelSeen = false;
  bridge.worldCancelSeen = false;
  bridge.comFrameActive = false;
  bridge.pickSwallowing = false;
  bridge.shortcutGateFailed = false;
  bridge.trackBars = 0;
  bridge.buttonParents = 0;
  bridge.nativeCommand = 0;
  bridge.acceptedKey = 0;
  bridge.acceptedCommand = 0;

  bridge.pickLocks.clear();

  bridge.pickToken = L"";
  bridge.pickError = L"";
  bridge.shortcutError = L"";

  if (bridge.faultHandler) {
    RemoveVectoredExceptionHandler(bridge.faultHandler);
    bridge.faultHandler = nullptr;
  }
  bridge.faultCount = 0;

  NativeBridge* self = &bridge;
  runningBridge.compare_exchange_strong(self, nullptr);
}
