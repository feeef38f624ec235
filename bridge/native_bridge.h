// The bridge: the published static interface "VLXRNativeBridge" and the state record behind it.
#pragma once

#include <windows.h>

#include <hostsdk/hostsdk.h>

#include <atomic>
#include <set>
#include <string>
#include <vector>

#include "fonts/font_manager.h"
#include "ui/accelerator_buffer.h"
#include "ui/tracked_window.h"

// The one bridge object. Everything the script side reaches natively goes through its dispatch; the
// hooks, procedures and the fault handler work on its fields. Fields that the fault handler reads from
// other threads are atomics; everything else belongs to the user-interface thread.
class NativeBridge : public FPStaticInterface {
 public:
  NativeBridge();
  ~NativeBridge() override;

  NativeBridge(const NativeBridge&) = delete;
  NativeBridge& operator=(const NativeBridge&) = delete;

  bool nativeShortcuts = false;
  bool nativeNavigation = false;
  bool nativeAccepted = false;
  bool comArmed = false;
  bool worldArmed = false;
  bool copyBlocked = false;
  bool comCanceled = false;
  bool worldCanceled = false;
  int nativeCommand = 0;
  int trackBars = 0;
  int buttonParents = 0;
  WStr pickToken;
  WStr pickError;
  WStr shortcutError;
  FontManager fontManager;
  HWND dispatchWindow = nullptr;
  HHOOK messageHook = nullptr;
  DWORD uiThreadId = 0;
  bool comRedrawSuspended = false;
  int compatMask = 63;
  TimeValue compatTime = 0;
  bool compatGesture = false;
  WPARAM acceptedKey = 0;
  int acceptedCommand = 0;
  std::atomic<bool> stopped{true};
  bool notificationPosted = false;
  bool worldCompletionPosted = false;
  bool comCompletionPosted = false;
  bool trackEditPosted = false;
  bool comCancelSeen = false;
  bool worldCancelSeen = false;
  bool comFrameActive = false;
  bool pickSwallowing = false;
  bool shortcutGateFailed = false;
  std::atomic<int> shortcutStage{0};
  std::atomic<int> gestureStage{0};
  PVOID faultHandler = nullptr;
  std::atomic<int> faultCount{0};
  bool gestureEscapeActive = false;
  bool gestureEndRequested = false;
  int savedEscapeEnabled = 1;
  HWND gestureWindow = nullptr;
  int nativeCallDepth = 0;
  int shortcutOffersRunning = 0;  // shortcut events now running, nested
  // Advanced by every bind, bridge reset and teardown: an answer that a script event leaves for its caller
  // counts only while the binding it was given on lasts.
  unsigned bindingEpoch = 0;
  AcceleratorBuffer acceleratorCopy;  // the shortcut gate's copy of the table it scans
  std::set<DWORD> pickLocks;
  std::set<std::wstring> clients;
  TrackedWindows trackedWindows;

 protected:
  FPStatus DispatchFn(FunctionID id, TimeValue time, FPValue& result, FPParams* params) override;
};

// The bridge's published identity.
inline const Interface_ID bridgeInterfaceId{0x5A3D7E19, 0x5E113006};
inline constexpr const MCHAR* bridgeInterfaceName = L"VLXRNativeBridge";

// The bound bridge, or null. The hook and the fault handler, which get no context of their own, read it.
extern std::atomic<NativeBridge*> runningBridge;
