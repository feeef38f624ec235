/*
 * Passes each message removed from the queue through the interception stages while a bridge is
 * running, then on to the next hook.
 */
#include "ui/message_hook.h"

#include "bridge/native_bridge.h"
#include "ui/com_observation.h"
#include "ui/gesture_tracking.h"
#include "ui/pick_filter.h"
#include "ui/shortcut_gate.h"
#include "ui/world_copy_observation.h"

namespace {

void gateShortcuts(NativeBridge& bridge, MSG& message) noexcept {
  try {
    runShortcutGate(bridge, message);
  } catch (...) {
    failShortcutGate(bridge, message);
  }
}

void runStages(NativeBridge& bridge, MSG& message) {
  if (filterPicks(bridge, message)) {
    // The message still reaches the thread's loop, so it is turned into a null message, and the
    // later stages do not see it.
    message.message = WM_NULL;
    return;
  }
  gateShortcuts(bridge, message);
  // Runs before the gesture stage, which reads comArmed: the press event raised here may arm the
  // drag.
  observeComInput(bridge, message);
  startGestureEscapeOnPress(bridge, message);
  if (bridge.worldArmed) observeWorldCopy(bridge, message);
}

}  // namespace

LRESULT CALLBACK bridgeMessageHook(int code, WPARAM wParam, LPARAM lParam) {
  NativeBridge* bridge = runningBridge.load(std::memory_order_relaxed);
  // A message that is only peeked at stays queued and would otherwise be handled again on its
  // removal.
  if (code < 0 || wParam != PM_REMOVE || !bridge || bridge->stopped.load(std::memory_order_relaxed))
    return CallNextHookEx(bridge ? bridge->messageHook : nullptr, code, wParam, lParam);
  runStages(*bridge, *reinterpret_cast<MSG*>(lParam));
  return CallNextHookEx(bridge->messageHook, code, wParam, lParam);
}
