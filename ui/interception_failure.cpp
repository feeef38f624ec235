/*
 * Records a caught failure in the trace, in an error text of the bridge and by a notification.
 */
#include "ui/interception_failure.h"

#include "bridge/bridge_operations.h"
#include "bridge/fault_log.h"
#include "bridge/native_bridge.h"

void reportFailure(NativeBridge& bridge, WStr& errorText, const wchar_t* text, UINT message, WPARAM wParam) noexcept {
  // Traced first, because storing the text or posting may throw.
  traceMessage(text, message, wParam);
  try {
    errorText = text;
    postNotification(bridge);
  } catch (...) {
    // Only the report is lost; the trace line is written.
  }
}

void reportInterceptionFailure(NativeBridge& bridge, const wchar_t* text, UINT message, WPARAM wParam) noexcept {
  reportFailure(bridge, bridge.pickError, text, message, wParam);
}
