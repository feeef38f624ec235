#include "ui/world_copy_observation.h"

#include "bridge/dispatch_window.h"
#include "bridge/native_bridge.h"
#include "ui/interception_failure.h"

void postWorldCompletion(NativeBridge& bridge) {
  if (bridge.stopped || bridge.worldCompletionPosted) return;
  bridge.worldCompletionPosted = true;
  bridge.worldCanceled = bridge.worldCancelSeen;
  PostMessageW(bridge.dispatchWindow, dispatchMessage, worldCompletionNotification, 0);
}

void observeWorldCopy(NativeBridge& bridge, const MSG& message) noexcept {
  try {
    if (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE) bridge.worldCancelSeen = true;
    if (message.message == WM_LBUTTONUP) postWorldCompletion(bridge);
  } catch (...) {
    reportInterceptionFailure(bridge, L"C++ world copy observation failed", message.message, message.wParam);
  }
}
