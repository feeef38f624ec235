// The bridge's dispatch: routes every function and property id of the published table.
#include <windows.h>

#include <hostsdk/hostsdk.h>

#include <cstdint>
#include <cwchar>
#include <iterator>

#include "bridge/bridge_clients.h"
#include "bridge/bridge_functions.h"
#include "bridge/bridge_operations.h"
#include "bridge/fault_log.h"
#include "bridge/native_bridge.h"

namespace {

constexpr int bridgeYear = 2027;
constexpr int bridgeNativeBuild = 138;
constexpr int spineBatchVersion = 1;
constexpr int compatMaskBits = 0x7F;

struct BooleanProperty {
  FunctionID getter;
  FunctionID setter;
  bool NativeBridge::*field;
};

struct IntegerProperty {
  FunctionID getter;
  FunctionID setter;
  int NativeBridge::*field;
};

struct StringProperty {
  FunctionID getter;
  WStr NativeBridge::*field;
};

using namespace bridge_fn;

constexpr BooleanProperty booleanProperties[] = {
    {GetNativeShortcuts, SetNativeShortcuts, &NativeBridge::nativeShortcuts},
    {GetNativeNavigation, SetNativeNavigation, &NativeBridge::nativeNavigation},
    {GetNativeAccepted, SetNativeAccepted, &NativeBridge::nativeAccepted},
    {GetComArmed, SetComArmed, &NativeBridge::comArmed},
    {GetWorldArmed, SetWorldArmed, &NativeBridge::worldArmed},
    {GetCopyBlocked, SetCopyBlocked, &NativeBridge::copyBlocked},
    {GetComCanceled, FP_NO_FUNCTION, &NativeBridge::comCanceled},
    {GetWorldCanceled, FP_NO_FUNCTION, &NativeBridge::worldCanceled},
    {GetCompatGesture, SetCompatGesture, &NativeBridge::compatGesture},
};

constexpr IntegerProperty integerProperties[] = {
    {GetNativeCommand, FP_NO_FUNCTION, &NativeBridge::nativeCommand},
    {GetTrackBars, FP_NO_FUNCTION, &NativeBridge::trackBars},
    {GetButtonParents, FP_NO_FUNCTION, &NativeBridge::buttonParents},
    {GetCompatMask, FP_NO_FUNCTION, &NativeBridge::compatMask},
    {GetCompatTime, SetCompatTime, &NativeBridge::compatTime},
};

constexpr StringProperty stringProperties[] = {
    {GetPickToken, &NativeBridge::pickToken},
    {GetPickError, &NativeBridge::pickError},
    {GetShortcutError, &NativeBridge::shortcutError},
};

// An argument the list does not have: the host's argument array raises its out-of-range exception. Every
// entry reads all its arguments before it acts, so a short list changes nothing.
int integerArgument(FPParams& arguments, size_t index) { return arguments.params[index].i; }
bool booleanArgument(FPParams& arguments, size_t index) { return arguments.params[index].i != 0; }
const MCHAR* stringArgument(FPParams& arguments, size_t index) { return arguments.params[index].s; }
Value* valueArgument(FPParams& arguments, size_t index) { return arguments.params[index].v; }
HWND windowArgument(FPParams& arguments, size_t index) { return arguments.params[index].hwnd; }

void loadBoolean(FPValue& result, bool value) { result.Load(TYPE_BOOL, value ? 1 : 0); }
void loadInteger(FPValue& result, int value) { result.Load(TYPE_INT, value); }
void loadCount(FPValue& result, size_t count) { loadInteger(result, static_cast<int>(static_cast<std::uint32_t>(count))); }

void setCompatMask(NativeBridge& bridge, int mask) {
  bridge.compatMask = mask & compatMaskBits;
  wchar_t line[128];
  swprintf_s(line, std::size(line), L"[%u] compat mask=%d", GetTickCount(), bridge.compatMask);
  appendLogLine(line);
}

// Property ids: answers true when the id was one of them.
bool dispatchProperty(NativeBridge& bridge, FunctionID id, FPValue& result, FPParams& arguments) {
  for (const BooleanProperty& property : booleanProperties) {
    if (id == property.getter) {
      loadBoolean(result, bridge.*property.field);
      return true;
    }
    if (property.setter != FP_NO_FUNCTION && id == property.setter) {
      bridge.*property.field = booleanArgument(arguments, 0);
      return true;
    }
  }
  for (const IntegerProperty& property : integerProperties) {
    if (id == property.getter) {
      loadInteger(result, bridge.*property.field);
      return true;
    }
    if (property.setter != FP_NO_FUNCTION && id == property.setter) {
      bridge.*property.field = integerArgument(arguments, 0);
      return true;
    }
  }
  for (const StringProperty& property : stringProperties) {
    if (id == property.getter) {
      result.Load(TYPE_STRING, (bridge.*property.field).data());
      return true;
    }
  }
  return false;
}

}  // namespace

FPStatus NativeBridge::DispatchFn(FunctionID id, TimeValue, FPValue& result, FPParams* params) {
  FPParams noArguments;
  FPParams& arguments = params ? *params : noArguments;
  switch (id) {
    case Start:
      loadBoolean(result, startClient(*this, windowArgument(arguments, 0), defaultClient));
      return FPS_OK;
    case Dispose:
      disposeClient(*this, defaultClient);
      return FPS_OK;
    case Post:
      postNotification(*this);
      return FPS_OK;
    case SetPickLocks:
      setPickLocks(*this, stringArgument(arguments, 0), stringArgument(arguments, 1));
      return FPS_OK;
    case CapturePose:
      result.Load(TYPE_VALUE, capturePose(stringArgument(arguments, 0), stringArgument(arguments, 1),
                                          integerArgument(arguments, 2), booleanArgument(arguments, 3)));
      return FPS_OK;
    case CommitPose:
      commitPose(valueArgument(arguments, 0), integerArgument(arguments, 1));
      return FPS_OK;
    case Year:
      loadInteger(result, bridgeYear);
      return FPS_OK;
    case RefreshTrackBars:
      refreshTrackBars(*this);
      return FPS_OK;
    case ApplyPoseEllipse:
      loadBoolean(result, applyPoseEllipse(windowArgument(arguments, 0)));
      return FPS_OK;
    case ClearPoseEllipse:
      loadBoolean(result, clearPoseEllipse(windowArgument(arguments, 0)));
      return FPS_OK;
    case ApplyLegacySlider:
      loadBoolean(result, applyLegacySlider(windowArgument(arguments, 0), windowArgument(arguments, 1)));
      return FPS_OK;
    case BatchSpineUpdates:
      result.Load(TYPE_VALUE, batchSpineUpdates(valueArgument(arguments, 0), valueArgument(arguments, 1),
                                                valueArgument(arguments, 2)));
      return FPS_OK;
    case SpineBatchVersion:
      loadInteger(result, spineBatchVersion);
      return FPS_OK;
    case FontStart:
      loadBoolean(result, fontStart(fontManager));
      return FPS_OK;
    case FontStop:
      loadBoolean(result, fontStop(fontManager));
      return FPS_OK;
    case FontBeginScope:
      fontBeginScope(fontManager);
      return FPS_OK;
    case FontEndScope:
      fontEndScope(fontManager);
      return FPS_OK;
    case FontApply:
      loadBoolean(result, fontApply(fontManager, windowArgument(arguments, 0)));
      return FPS_OK;
    case FontQtDirty:
      loadBoolean(result, fontManager.fontQtDirty);
      return FPS_OK;
    case FontQtHandles:
      result.Load(TYPE_VALUE, fontQtHandles(fontManager));
      return FPS_OK;
    case FontCount:
      loadCount(result, fontManager.fontRoots.size());
      return FPS_OK;
    case FontPasses:
      loadInteger(result, fontManager.fontPasses);
      return FPS_OK;
    case FontScopeDepth:
      loadCount(result, fontManager.fontScopes.size());
      return FPS_OK;
    case StartClient:
      loadBoolean(result, startClient(*this, windowArgument(arguments, 0), stringArgument(arguments, 1)));
      return FPS_OK;
    case DisposeClient:
      disposeClient(*this, stringArgument(arguments, 0));
      return FPS_OK;
    case ClientCount:
      loadCount(result, clients.size());
      return FPS_OK;
    case NativeBuild:
      loadInteger(result, bridgeNativeBuild);
      return FPS_OK;
    case SetCompatMask:
      setCompatMask(*this, integerArgument(arguments, 0));
      return FPS_OK;
    default:
      return dispatchProperty(*this, id, result, arguments) ? FPS_OK : FPS_NO_SUCH_FUNCTION;
  }
}
