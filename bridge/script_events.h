// Script events: native code tells the script side that something happened in the host's user interface by
// calling the global script function "vlxrnativebridgedispatch" with the event code, and waits for it.
#pragma once

class NativeBridge;

enum ScriptEvent : int {
  viewportPressEvent = 1,
  comFrameEvent = 2,
  comCompletionEvent = 3,
  buttonCommandEvent = 4,
  shortcutEvent = 5,
  errorNotificationEvent = 6,
  trackBarShiftClickEvent = 7,
  armedShiftClickEvent = 8,
  worldCompletionEvent = 9,
  trackEditEvent = 10,
};

// Delivers one event; nothing escapes. True when the script function ran to its end or does not exist.
// A failure is traced to the fault log, stored in ShortcutError, disarms the COM and world observations and
// asks the gesture escape to end; the script state, the nesting count and the macro recorder are then as
// before the delivery.
bool raiseScriptEvent(NativeBridge& bridge, int code) noexcept;

// The unguarded delivery: deliveries nest, each counted in nativeCallDepth while it runs. A failure passes on
// to the caller once the call is closed and the count is back.
void callScriptDispatch(NativeBridge& bridge, int code);
