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

// The messages that some stage acts on: keys (the shortcut gate, the COM and world copy cancels), mouse
// input (the pick filter, the COM observation, the gesture escape, the world copy's release) and the ends
// of a press (the pick filter). Every other message passes all stages unchanged, so none is run for it.
bool concernsAStage(UINT message) {
  return (message >= WM_KEYFIRST && message <= WM_KEYLAST) || (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
         message == WM_CAPTURECHANGED || message == WM_CANCELMODE;
}

// A mouse move, the commonest of them, changes something only in the drag after a swallowed press (the
// pick filter) and in an armed COM drag (the COM observation); the other stages act on keys, presses and
// releases only.
bool moveConcernsAStage(const NativeBridge& bridge) { return bridge.pickSwallowing || bridge.comArmed; }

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
  if (code < 0 || wParam != PM_REMOVE || !bridge || bridge->stopped.load(std::memory_order_relaxed))
    return CallNextHookEx(bridge ? bridge->messageHook : nullptr, code, wParam, lParam);
  MSG& message = *reinterpret_cast<MSG*>(lParam);
  if (concernsAStage(message.message) && (message.message != WM_MOUSEMOVE || moveConcernsAStage(*bridge)))
    runStages(*bridge, message);
  return CallNextHookEx(bridge->messageHook, code, wParam, lParam);
}
