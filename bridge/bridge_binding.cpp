#include "bridge/bridge_binding.h"

#include <hostsdk/hostsdk.h>

#include <string>

#include "bridge/dispatch_window.h"
#include "bridge/fault_log.h"
#include "bridge/native_bridge.h"
#include "controller/action_notifications.h"
#include "ui/com_observation.h"
#include "ui/gesture_escape.h"
#include "ui/message_hook.h"
#include "ui/window_subclass.h"
#include "ui/world_copy_observation.h"

namespace {

[[noreturn]] void failBinding(NativeBridge& bridge, const wchar_t* text) {
  teardownBridge(bridge);
  throw RuntimeError(text);
}

// The enumeration stores its failure in pickError; the text is kept for the error, since the teardown
// empties pickError.
void subclassInitialWindows(NativeBridge& bridge, HWND mainWindow) {
  std::wstring failure;
  try {
    EnumChildWindows(mainWindow, subclassInitialWindow, reinterpret_cast<LPARAM>(&bridge));
    if (bridge.pickError.Length() == 0) return;
    failure = bridge.pickError.data();
  } catch (...) {
    teardownBridge(bridge);
    throw;
  }
  failBinding(bridge, failure.c_str());
}

// The observations and answers that both the bridge reset and the teardown clear; an answer still awaited
// by a script event's caller is void from now on.
void clearObservations(NativeBridge& bridge) {
  ++bridge.bindingEpoch;
  endWorldCopy(bridge);
  bridge.copyBlocked = false;
  bridge.nativeNavigation = false;
  bridge.nativeAccepted = false;
  bridge.nativeShortcuts = false;
  bridge.comArmed = false;
  bridge.comCanceled = false;
  bridge.worldCanceled = false;
  bridge.comCancelSeen = false;
  bridge.worldCancelSeen = false;
  bridge.pickSwallowing = false;
  bridge.shortcutGateFailed = false;
  bridge.nativeCommand = 0;
  bridge.acceptedKey = 0;
  bridge.acceptedCommand = 0;

  bridge.pickLocks.clear();

  bridge.pickToken = L"";
  bridge.pickError = L"";
  bridge.shortcutError = L"";
}

}  // namespace

void bindBridge(NativeBridge& bridge, HWND mainWindow) {
  teardownBridge(bridge);

  bridge.uiThreadId = GetCurrentThreadId();
  bridge.stopped = false;
  runningBridge = &bridge;

  if (!registerDispatchClass()) failBinding(bridge, L"C++ dispatch class failed");
  bridge.dispatchWindow = createDispatchWindow(bridge);
  if (!bridge.dispatchWindow) failBinding(bridge, L"C++ dispatch window failed");

  subclassInitialWindows(bridge, mainWindow);

  bridge.messageHook = SetWindowsHookExW(WH_GETMESSAGE, bridgeMessageHook, nullptr, bridge.uiThreadId);
  if (!bridge.messageHook) failBinding(bridge, L"C++ UI message hook failed");

  if (!bridge.faultHandler) bridge.faultHandler = AddVectoredExceptionHandler(1, logFault);

  setActionNotifications(true);
}

void resetBridge(NativeBridge& bridge) {
  requestGestureEnd(bridge);
  resumeComRedraw(bridge);
  clearObservations(bridge);
}

void teardownBridge(NativeBridge& bridge) {
  requestGestureEnd(bridge);
  resumeComRedraw(bridge);
  setActionNotifications(false);

  bridge.clients.clear();

  bridge.stopped = true;
  bridge.notificationPosted = false;
  bridge.worldCompletionPosted = false;
  bridge.comCompletionPosted = false;
  bridge.trackEditPosted = false;

  clearObservations(bridge);
  bridge.comFrameActive = false;
  bridge.trackBars = 0;
  bridge.buttonParents = 0;

  if (bridge.messageHook) {
    UnhookWindowsHookEx(bridge.messageHook);
    bridge.messageHook = nullptr;
  }
  if (bridge.faultHandler) {
    RemoveVectoredExceptionHandler(bridge.faultHandler);
    bridge.faultHandler = nullptr;
  }
  bridge.faultCount = 0;

  untrackWindows(bridge);

  if (bridge.dispatchWindow) {
    DestroyWindow(bridge.dispatchWindow);
    bridge.dispatchWindow = nullptr;
  }

  NativeBridge* self = &bridge;
  runningBridge.compare_exchange_strong(self, nullptr);
}
