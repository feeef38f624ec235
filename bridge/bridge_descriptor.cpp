// The published table of the bridge: 28 functions, then 17 properties, as the host lists them to script.
#include "bridge/bridge_descriptor.h"

#include "bridge/bridge_functions.h"
#include "bridge/native_bridge.h"

namespace {
constexpr int noResource = 0;
constexpr int noFlags = 0;
constexpr int noSetter = -1;
}  // namespace

void declareBridgeInterface(NativeBridge& bridge) {
  using namespace bridge_fn;
  // clang-format off
  bridge.LoadDescriptor(bridgeInterfaceId, bridgeInterfaceName, noResource, nullptr, FP_CORE,
    Start, L"Start", noResource, TYPE_BOOL, noFlags, 1,
      L"main", noResource, TYPE_HWND,
    Dispose, L"Dispose", noResource, TYPE_VOID, noFlags, 0,
    Post, L"Post", noResource, TYPE_VOID, noFlags, 0,
    SetPickLocks, L"SetPickLocks", noResource, TYPE_VOID, noFlags, 2,
      L"token", noResource, TYPE_STRING,
      L"handles", noResource, TYPE_STRING,
    CapturePose, L"CapturePose", noResource, TYPE_VALUE, noFlags, 4,
      L"root", noResource, TYPE_STRING,
      L"chosen", noResource, TYPE_STRING,
      L"time", noResource, TYPE_INT,
      L"legs", noResource, TYPE_BOOL,
    CommitPose, L"CommitPose", noResource, TYPE_VOID, noFlags, 2,
      L"pose", noResource, TYPE_VALUE,
      L"mask", noResource, TYPE_INT,
    Year, L"Year", noResource, TYPE_INT, noFlags, 0,
    RefreshTrackBars, L"RefreshTrackBars", noResource, TYPE_VOID, noFlags, 0,
    ApplyPoseEllipse, L"ApplyPoseEllipse", noResource, TYPE_BOOL, noFlags, 1,
      L"hwnd", noResource, TYPE_HWND,
    ClearPoseEllipse, L"ClearPoseEllipse", noResource, TYPE_BOOL, noFlags, 1,
      L"hwnd", noResource, TYPE_HWND,
    ApplyLegacySlider, L"ApplyLegacySlider", noResource, TYPE_BOOL, noFlags, 2,
      L"hwnd", noResource, TYPE_HWND,
      L"anchor", noResource, TYPE_HWND,
    BatchSpineUpdates, L"BatchSpineUpdates", noResource, TYPE_VALUE, noFlags, 3,
      L"root", noResource, TYPE_VALUE,
      L"fn", noResource, TYPE_VALUE,
      L"rotations", noResource, TYPE_VALUE,
    SpineBatchVersion, L"SpineBatchVersion", noResource, TYPE_INT, noFlags, 0,
    FontStart, L"FontStart", noResource, TYPE_BOOL, noFlags, 0,
    FontStop, L"FontStop", noResource, TYPE_BOOL, noFlags, 0,
    FontBeginScope, L"FontBeginScope", noResource, TYPE_VOID, noFlags, 0,
    FontEndScope, L"FontEndScope", noResource, TYPE_VOID, noFlags, 0,
    FontApply, L"FontApply", noResource, TYPE_BOOL, noFlags, 1,
      L"hwnd", noResource, TYPE_HWND,
    FontQtDirty, L"FontQtDirty", noResource, TYPE_BOOL, noFlags, 0,
    FontQtHandles, L"FontQtHandles", noResource, TYPE_VALUE, noFlags, 0,
    FontCount, L"FontCount", noResource, TYPE_INT, noFlags, 0,
    FontPasses, L"FontPasses", noResource, TYPE_INT, noFlags, 0,
    FontScopeDepth, L"FontScopeDepth", noResource, TYPE_INT, noFlags, 0,
    StartClient, L"StartClient", noResource, TYPE_BOOL, noFlags, 2,
      L"main", noResource, TYPE_HWND,
      L"client", noResource, TYPE_STRING,
    DisposeClient, L"DisposeClient", noResource, TYPE_VOID, noFlags, 1,
      L"client", noResource, TYPE_STRING,
    ClientCount, L"ClientCount", noResource, TYPE_INT, noFlags, 0,
    NativeBuild, L"NativeBuild", noResource, TYPE_INT, noFlags, 0,
    SetCompatMask, L"SetCompatMask", noResource, TYPE_VOID, noFlags, 1,
      L"mask", noResource, TYPE_INT,
  fp_properties,
    GetNativeShortcuts, SetNativeShortcuts, L"NativeShortcuts", noResource, TYPE_BOOL,
    GetNativeNavigation, SetNativeNavigation, L"NativeNavigation", noResource, TYPE_BOOL,
    GetNativeAccepted, SetNativeAccepted, L"NativeAccepted", noResource, TYPE_BOOL,
    GetComArmed, SetComArmed, L"COMArmed", noResource, TYPE_BOOL,
    GetWorldArmed, SetWorldArmed, L"WorldArmed", noResource, TYPE_BOOL,
    GetCopyBlocked, SetCopyBlocked, L"CopyBlocked", noResource, TYPE_BOOL,
    GetComCanceled, noSetter, L"COMCanceled", noResource, TYPE_BOOL,
    GetWorldCanceled, noSetter, L"WorldCanceled", noResource, TYPE_BOOL,
    GetNativeCommand, noSetter, L"NativeCommand", noResource, TYPE_INT,
    GetTrackBars, noSetter, L"TrackBars", noResource, TYPE_INT,
    GetButtonParents, noSetter, L"ButtonParents", noResource, TYPE_INT,
    GetPickToken, noSetter, L"PickToken", noResource, TYPE_STRING,
    GetPickError, noSetter, L"PickError", noResource, TYPE_STRING,
    GetShortcutError, noSetter, L"ShortcutError", noResource, TYPE_STRING,
    GetCompatMask, noSetter, L"CompatMask", noResource, TYPE_INT,
    GetCompatTime, SetCompatTime, L"CompatTime", noResource, TYPE_INT,
    GetCompatGesture, SetCompatGesture, L"CompatGesture", noResource, TYPE_BOOL,
  fp_end);
  // clang-format on
}
