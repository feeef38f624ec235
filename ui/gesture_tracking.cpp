#include "ui/gesture_tracking.h"

#include <hostsdk/hostsdk.h>

#include "bridge/native_bridge.h"
#include "controller/legacy_input_class.h"
#include "controller/script_call_frame.h"
#include "ui/compat_switches.h"
#include "ui/gesture_escape.h"
#include "ui/interception_failure.h"
#include "ui/viewport_window.h"
#include "ui/window_subclass.h"

namespace {

bool selectionHasLegacyInput() {
  Interface* host = GetCOREInterface();
  const int count = host->GetSelNodeCount();
  for (int index = 0; index < count; ++index) {
    INode* node = host->GetSelNode(index);
    // Empty selection slots and nodes without a transform controller are passed over.
    Control* controller = node ? node->GetTMController() : nullptr;
    if (controller && controller->ClassID() == legacyInputClassId) return true;
  }
  return false;
}

// Holds off the host's Escape interruption of script until the drag in `window` ends. Throws NativeFailure
// when the window cannot be subclassed; the escape then stays inactive. A press taken out of the queue
// inside native calls into script (their scripts pump messages) finds Escape checking held off by their
// frames: the value to give back is the one outside every frame, and every frame, however deep, must
// leave it off as it closes. A stopped bridge (its script event disposed it, or a rebind failed) starts
// nothing: no end would come.
void beginGestureEscape(NativeBridge& bridge, HWND window) {
  if (bridge.gestureEscapeActive || bridge.stopped) return;
  bridge.gestureStage = 2;
  trackWindow(bridge, window, GestureRole);
  bridge.gestureWindow = window;
  bridge.gestureEscapeActive = true;
  bridge.gestureEndRequested = false;
  bridge.savedEscapeEnabled = ScriptCallFrame::holdEscapeOff();
}

void startForPress(NativeBridge& bridge, const MSG& message) {
  // GetKeyState is negative while a key is down: a press with Alt held, or whose button is already
  // up again, starts nothing.
  if (!isInViewport(message.hwnd) || GetKeyState(VK_MENU) < 0 || GetKeyState(VK_LBUTTON) >= 0) return;
  // This bit takes precedence: with both set, the selection is not scanned even if compatGesture
  // is off.
  if (bridge.compatMask & compat::gestureByCompatGesture) {
    if (bridge.compatGesture) beginGestureEscape(bridge, message.hwnd);
  } else if (bridge.compatMask & compat::gestureBySelection) {
    bridge.gestureStage = 1;
    if (bridge.comArmed || selectionHasLegacyInput()) beginGestureEscape(bridge, message.hwnd);
  }
}

const wchar_t* stageFailureText(int stage) {
  switch (stage) {
    case 1: return L"C++ gesture escape selection scan failed";
    case 2: return L"C++ gesture escape subclass failed";
    default: return L"C++ gesture escape failed";
  }
}

bool endsDrag(UINT message, WPARAM wParam) {
  switch (message) {
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_CAPTURECHANGED:
    case WM_CANCELMODE:
    case WM_KILLFOCUS:
    case WM_NCDESTROY:
      return true;
    case WM_KEYDOWN:
      return wParam == VK_ESCAPE;
    default:
      return false;
  }
}

}  // namespace

void startGestureEscapeOnPress(NativeBridge& bridge, const MSG& message) noexcept {
  if (message.message != WM_LBUTTONDOWN) return;
  try {
    startForPress(bridge, message);
  } catch (...) {
    requestGestureEnd(bridge);
    reportInterceptionFailure(bridge, stageFailureText(bridge.gestureStage), message.message, message.wParam);
  }
}

void detectGestureEnd(NativeBridge& bridge, HWND window, UINT message, WPARAM wParam) {
  if (bridge.gestureEscapeActive && window == bridge.gestureWindow && endsDrag(message, wParam))
    bridge.gestureEndRequested = true;
}
