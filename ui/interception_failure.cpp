#include "ui/interception_failure.h"

#include "bridge/bridge_operations.h"
#include "bridge/fault_log.h"
#include "bridge/native_bridge.h"

void reportInterceptionFailure(NativeBridge& bridge, const wchar_t* text, UINT message, WPARAM wParam) noexcept {
  traceMessage(text, message, wParam);
  try {
    bridge.pickError = text;
    postNotification(bridge);
  } catch (...) {
    // Only the report is lost; the trace line is written.
  }
}
