#include "ui/world_copy_observation.h"

#include "bridge/dispatch_window.h"
#include "bridge/native_bridge.h"
#include "ui/interception_failure.h"

namespace {

// A release anywhere in the thread ends the world copy, so no track bar may stay armed: a later plain
// click on it would complete a world copy that has already ended.
void disarmTrackBars(NativeBridge& bridge) {
  for (TrackedWindow& record : bridge.trackedWindows) {
    record.armed = false;
    record.releasing = false;
  }
}

// False when the completion could not be posted.
bool postWorldCompletion(NativeBridge& bridge) {
  if (bridge.stopped || bridge.worldCompletionPosted) return true;
  bridge.worldCanceled = bridge.worldCancelSeen;
  bridge.worldCancelSeen = false;
  bridge.worldCompletionPosted = true;
  if (PostMessageW(bridge.dispatchWindow, dispatchMessage, worldCompletionNotification, 0)) return true;
  // A flag left set would keep every later Shift+press from being offered; an armed WorldArmed would
  // complete at the next release anywhere.
  bridge.worldCompletionPosted = false;
  bridge.worldArmed = false;
  return false;
}

}  // namespace

void completeWorldCopy(NativeBridge& bridge, UINT message, WPARAM wParam) noexcept {
  disarmTrackBars(bridge);
  if (!postWorldCompletion(bridge))
    reportInterceptionFailure(bridge, L"C++ world copy observation failed", message, wParam);
}

void endWorldCopy(NativeBridge& bridge) noexcept {
  bridge.worldArmed = false;
  disarmTrackBars(bridge);
}

void observeWorldCopy(NativeBridge& bridge, const MSG& message) noexcept {
  if (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE) bridge.worldCancelSeen = true;
  if (message.message == WM_LBUTTONUP) completeWorldCopy(bridge, message.message, message.wParam);
}
