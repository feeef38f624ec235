#include "ui/window_subclass.h"

#include <algorithm>
#include <cwchar>

#include "bridge/dispatch_window.h"
#include "bridge/native_bridge.h"
#include "bridge/script_events.h"
#include "module/module_activation.h"
#include "ui/com_observation.h"
#include "ui/gesture_escape.h"
#include "ui/gesture_tracking.h"
#include "ui/interception_failure.h"
#include "ui/native_failure.h"
#include "ui/world_copy_observation.h"

namespace {

constexpr int buttonCommandId = 40800;

TrackedWindow* findRecord(NativeBridge& bridge, HWND window) { return bridge.trackedWindows.find(window); }

bool isTrackBar(HWND window) {
  wchar_t className[128] = {};
  if (GetClassNameW(window, className, 128) == 0) return false;
  return std::wcscmp(className, L"TrackBar") == 0;
}

void subclassInitialWindowOrThrow(NativeBridge& bridge, HWND window) {
  if (isTrackBar(window)) {
    trackWindow(bridge, window, TrackBarRole);
    ++bridge.trackBars;
  }
  if (GetDlgCtrlID(window) == buttonCommandId) {
    HWND parent = GetParent(window);
    const TrackedWindow* record = parent ? findRecord(bridge, parent) : nullptr;
    if (parent && !(record && (record->roles & ButtonParentRole))) {
      trackWindow(bridge, parent, ButtonParentRole);
      ++bridge.buttonParents;
    }
  }
}

void forgetWindow(NativeBridge& bridge, HWND window) {
  const ModuleActivation activation;
  RemoveWindowSubclass(window, bridgeSubclassProc, bridgeSubclassId);
  if (const TrackedWindow* record = findRecord(bridge, window)) bridge.trackedWindows.remove(*record);
}

bool isShiftPress(UINT roles, UINT message) {
  return (roles & TrackBarRole) && message == WM_LBUTTONDOWN && GetKeyState(VK_SHIFT) < 0;
}

// The Shift+press on a track bar asks the script first; false when the script blocks it. The track bar is
// armed only for a world copy that is still going on: one whose release the event's script took out of
// the queue has already posted its completion.
bool offerShiftPress(NativeBridge& bridge, HWND window) {
  if (bridge.worldCompletionPosted) return true;
  endWorldCopy(bridge);
  bridge.copyBlocked = false;
  bridge.worldCancelSeen = false;
  raiseScriptEvent(bridge, trackBarShiftClickEvent);
  if (bridge.copyBlocked) return false;
  if (TrackedWindow* record = findRecord(bridge, window))
    record->armed = bridge.worldArmed && !bridge.worldCompletionPosted;
  return true;
}

bool isButtonCommand(UINT roles, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto control = reinterpret_cast<HWND>(lParam);
  return (roles & ButtonParentRole) && message == WM_COMMAND && wParam == buttonCommandId && control &&
         GetDlgCtrlID(control) == buttonCommandId;
}

bool isEditInput(UINT message, WPARAM wParam) {
  return message == WM_LBUTTONUP || (message == WM_KEYUP && (wParam == VK_DELETE || wParam == VK_BACK));
}

void postTrackEdit(NativeBridge& bridge, HWND window) {
  if (TrackedWindow* record = findRecord(bridge, window)) record->editPending = false;
  if (bridge.trackEditPosted || !bridge.dispatchWindow) return;
  bridge.trackEditPosted = true;
  if (!PostMessageW(bridge.dispatchWindow, dispatchMessage, trackEditNotification, 0)) {
    bridge.trackEditPosted = false;
    throw NativeFailure(L"Native track edit post failed");
  }
}

void markEdited(NativeBridge& bridge, HWND window) {
  if (TrackedWindow* record = findRecord(bridge, window)) record->editPending = true;
  InvalidateRect(window, nullptr, FALSE);
}

// The default processing of a message; a failure of the host window's own procedure is reported, and the
// observation still finishes what the message began.
LRESULT processDefault(NativeBridge& bridge, HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
  try {
    return processByOlderProcedures(window, message, wParam, lParam);
  } catch (...) {
    reportInterceptionFailure(bridge, L"C++ window observation failed", message, wParam);
    return 0;
  }
}

// The messages that the observation of a tracked window acts on: every message id that a test below
// looks for (a paint only when it is to report an edit). Any other message is only processed.
bool isObserved(const TrackedWindow& record, UINT message) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CAPTURECHANGED:
    case WM_CANCELMODE:
    case WM_COMMAND:
    case WM_NCDESTROY:
      return true;
    case WM_PAINT:
      return record.editPending;
    default:
      return false;
  }
}

// Everything but the COM frame: the track bar's Shift+press, release and cancel, the command button, the
// track edit and its report, and the end of the window. `record` is the window's record as the procedure
// found it on entry (after the Shift+press event, the one found again, if any); `result` receives the
// default processing's result.
void observeWindowMessage(NativeBridge& bridge, HWND window, TrackedWindow* record, UINT message, WPARAM wParam,
                          LPARAM lParam, LRESULT& result) {
  if (!isObserved(*record, message)) {
    result = processDefault(bridge, window, message, wParam, lParam);
    return;
  }
  const UINT roles = record->roles;
  const bool shiftPress = isShiftPress(roles, message);
  if (shiftPress) {
    if (!offerShiftPress(bridge, window)) return;
    record = findRecord(bridge, window);
  }

  const bool armed = record && record->armed;
  const bool releasing = record && record->releasing;
  const bool editPending = record && record->editPending;
  if (armed && message == WM_KEYDOWN && wParam == VK_ESCAPE) bridge.worldCancelSeen = true;

  const bool trackBar = roles & TrackBarRole;
  const bool release = trackBar && armed && message == WM_LBUTTONUP;
  const bool cancel = trackBar && armed && !releasing && (message == WM_CAPTURECHANGED || message == WM_CANCELMODE);
  const bool buttonCommand = isButtonCommand(roles, message, wParam, lParam);
  const bool repaintReport = trackBar && editPending && message == WM_PAINT;
  const bool edit = trackBar && !repaintReport && isEditInput(message, wParam);
  if (release) record->releasing = true;

  result = processDefault(bridge, window, message, wParam, lParam);

  if (shiftPress && armed && !bridge.stopped) raiseScriptEvent(bridge, armedShiftClickEvent);
  if (release) completeWorldCopy(bridge, message, wParam);
  if (cancel) bridge.worldCancelSeen = true;
  if (buttonCommand && !bridge.stopped) raiseScriptEvent(bridge, buttonCommandEvent);
  if (repaintReport && !bridge.stopped) postTrackEdit(bridge, window);
  if (edit && !bridge.stopped) markEdited(bridge, window);
  if (message == WM_NCDESTROY) forgetWindow(bridge, window);
}

}  // namespace

void trackWindow(NativeBridge& bridge, HWND window, UINT roles) {
  if (!window) return;
  if (TrackedWindow* record = findRecord(bridge, window)) {
    record->roles |= roles;
    return;
  }
  // The record comes first: the subclassing carries its address.
  const ModuleActivation activation;
  TrackedWindow& record = bridge.trackedWindows.add({&bridge, window, roles});
  if (!SetWindowSubclass(window, bridgeSubclassProc, bridgeSubclassId, reinterpret_cast<DWORD_PTR>(&record))) {
    bridge.trackedWindows.remove(record);
    throw NativeFailure(L"Native window subclass failed");
  }
}

LRESULT processByOlderProcedures(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const ModuleActivation activation;
  return DefSubclassProc(window, message, wParam, lParam);
}

BOOL CALLBACK subclassInitialWindow(HWND window, LPARAM bridgeParameter) {
  auto& bridge = *reinterpret_cast<NativeBridge*>(bridgeParameter);
  try {
    subclassInitialWindowOrThrow(bridge, window);
    return TRUE;
  } catch (...) {
    try {
      bridge.pickError = L"C++ initial window subclass failed";
    } catch (...) {
      // The enumeration still ends, and binding fails on the enumeration's own result.
    }
    return FALSE;
  }
}

void untrackWindows(NativeBridge& bridge) {
  const ModuleActivation activation;
  for (const TrackedWindow& record : bridge.trackedWindows)
    if (IsWindow(record.window)) RemoveWindowSubclass(record.window, bridgeSubclassProc, bridgeSubclassId);
  bridge.trackedWindows.clear();
}

// The reference data is the window's record, which lives as long as the subclassing. Records are found
// again after every call that can re-enter (default processing, script events): those calls may track,
// untrack or destroy windows, and a forgotten window's record is gone. The procedure never runs for a
// stopped bridge: the teardown removes every subclassing as it stops the bridge.
LRESULT CALLBACK bridgeSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                    DWORD_PTR recordData) {
  auto* record = reinterpret_cast<TrackedWindow*>(recordData);
  NativeBridge& bridge = *record->bridge;
  const UINT roles = record->roles;
  const NativeCallScope call(&bridge);
  LRESULT result = 0;
  try {
    detectGestureEnd(bridge, window, message, wParam);
    if (startsComFrame(bridge, roles, message, wParam)) return processComFrame(bridge, window, wParam, lParam);
    observeWindowMessage(bridge, window, record, message, wParam, lParam, result);
  } catch (const NativeFailure& failure) {
    reportInterceptionFailure(bridge, failure.text(), message, wParam);
  } catch (...) {
    reportInterceptionFailure(bridge, L"C++ window observation failed", message, wParam);
  }
  return result;
}
