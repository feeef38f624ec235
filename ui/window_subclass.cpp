#include "ui/window_subclass.h"

#include <algorithm>
#include <cwchar>

#include "bridge/native_bridge.h"
#include "module/module_activation.h"
#include "ui/gesture_escape.h"
#include "ui/gesture_tracking.h"
#include "ui/native_failure.h"

namespace {

constexpr int buttonCommandId = 40800;

TrackedWindow* findRecord(NativeBridge& bridge, HWND window) {
  for (TrackedWindow& record : bridge.trackedWindows)
    if (record.window == window) return &record;
  return nullptr;
}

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
  std::erase_if(bridge.trackedWindows, [window](const TrackedWindow& record) { return record.window == window; });
}

// Leaves the native call the subclass procedure entered, on every way out.
class NativeCallScope {
 public:
  explicit NativeCallScope(NativeBridge& bridge) : bridge_(bridge) { ++bridge_.nativeCallDepth; }
  ~NativeCallScope() { leaveNativeCall(bridge_); }
  NativeCallScope(const NativeCallScope&) = delete;
  NativeCallScope& operator=(const NativeCallScope&) = delete;

 private:
  NativeBridge& bridge_;
};

}  // namespace

void trackWindow(NativeBridge& bridge, HWND window, UINT roles) {
  if (!window) return;
  if (TrackedWindow* record = findRecord(bridge, window)) {
    record->roles |= roles;
    return;
  }
  const ModuleActivation activation;
  if (!SetWindowSubclass(window, bridgeSubclassProc, bridgeSubclassId, reinterpret_cast<DWORD_PTR>(&bridge)))
    throw NativeFailure(L"Native window subclass failed");
  bridge.trackedWindows.push_back(TrackedWindow{window, roles});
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

LRESULT CALLBACK bridgeSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                    DWORD_PTR bridgeData) {
  auto& bridge = *reinterpret_cast<NativeBridge*>(bridgeData);
  if (bridge.stopped) return DefSubclassProc(window, message, wParam, lParam);
  const NativeCallScope call(bridge);
  detectGestureEnd(bridge, window, message, wParam);
  const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
  if (message == WM_NCDESTROY) forgetWindow(bridge, window);
  return result;
}
