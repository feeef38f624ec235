#include "ui/interception_failure.h"

#include "bridge/bridge_operations.h"
#include "bridge/fault_log.h"
#include "bridge/native_bridge.h"

void reportFailure(NativeBridge& bridge, WStr& errorText, const wchar_t* text, UINT message, WPARAM wParam) noexcept {
  traceMessage(text, message, wParam);
  try {
    errorText = text;
  } catch (...) {
    // The host heap refused the text: an earlier failure's text would name the wrong failure, so the field
    // is emptied, which needs no memory. The trace line holds the text.
    errorText = WStr();
  }
  postNotification(bridge);
}

void reportInterceptionFailure(NativeBridge& bridge, const wchar_t* text, UINT message, WPARAM wParam) noexcept {
  reportFailure(bridge, bridge.pickError, text, message, wParam);
}
