/*
 * Keeps viewport presses from reaching locked nodes. A press is judged against the current
 * selection first and then against the node under the cursor. Swallowing one sets pickSwallowing,
 * which carries the decision over to the following moves and the release until one of them, a new
 * press or a loss of capture clears it.
 */
#include "ui/pick_filter.h"

#include <hostsdk/hostsdk.h>

#include "bridge/native_bridge.h"
#include "ui/compat_switches.h"
#include "ui/interception_failure.h"
#include "ui/viewport_window.h"

namespace {

// The host's select, pick and extended-pick command classes: clicks there choose nodes, never move them.
bool isPickingMode(CommandMode* mode) {
  if (!mode) return false;
  const int commandClass = mode->Class();
  return commandClass == 1 || commandClass == 17 || commandClass == 19;
}

bool isPress(UINT message) { return message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK; }

bool isLocked(const NativeBridge& bridge, INode* node) { return node && bridge.pickLocks.contains(node->GetHandle()); }

// The drag and release after a swallowed press are swallowed too; anything that ends the press ends that.
bool continuesSwallowing(NativeBridge& bridge, const MSG& message) {
  // The release is swallowed and ends the state. A new press also ends it but returns false, so
  // judgePress judges it afresh.
  switch (message.message) {
    case WM_LBUTTONUP:
      bridge.pickSwallowing = false;
      return true;
    case WM_MOUSEMOVE:
      if (message.wParam & MK_LBUTTON) return true;
      bridge.pickSwallowing = false;
      return false;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_CAPTURECHANGED:
    case WM_CANCELMODE:
      bridge.pickSwallowing = false;
      return false;
    default:
      return false;
  }
}

bool selectionHasLockedNode(const NativeBridge& bridge, Interface* host) {
  const int count = host->GetSelNodeCount();
  for (int index = 0; index < count; ++index)
    if (isLocked(bridge, host->GetSelNode(index))) return true;
  return false;
}

bool judgePress(NativeBridge& bridge, const MSG& message) {
  // Tested before the lock conditions, so the release of a swallowed press is removed even if
  // enforcement was switched off meanwhile.
  if (bridge.pickSwallowing && continuesSwallowing(bridge, message)) return true;
  if (bridge.pickLocks.empty() || !isPress(message.message) || !(bridge.compatMask & compat::enforcePickLocks) ||
      !isInViewport(message.hwnd))
    return false;
  Interface* host = GetCOREInterface();
  if (isPickingMode(host->GetCommandMode())) return false;
  // The casts keep the sign of client coordinates: a low word of 65531 becomes -5.
  const IPoint2 point{static_cast<short>(LOWORD(message.lParam)), static_cast<short>(HIWORD(message.lParam))};
  // A press on the selection acts on all of it, so one locked node in it blocks the press even if
  // another node was hit.
  if (host->HitTestSelection(point, host->GetViewExp(message.hwnd), HIT_SELECTION)) {
    if (!selectionHasLockedNode(bridge, host)) return false;
    bridge.pickSwallowing = true;
    return true;
  }
  // Alt lets a press through here, but not one that hit a selection with a locked node.
  if (GetKeyState(VK_MENU) < 0) return false;
  // With no node under the cursor, isLocked gets null and the press passes.
  bridge.pickSwallowing = isLocked(bridge, host->PickNode(message.hwnd, point, nullptr));
  return bridge.pickSwallowing;
}

}  // namespace

bool filterPicks(NativeBridge& bridge, const MSG& message) noexcept {
  try {
    return judgePress(bridge, message);
  } catch (...) {
    // Any message other than a press passes after a failure, and swallowing ends with it.
    bridge.pickSwallowing = isPress(message.message);
    reportInterceptionFailure(bridge, L"C++ pick lock failed", message.message, message.wParam);
    return bridge.pickSwallowing;
  }
}
