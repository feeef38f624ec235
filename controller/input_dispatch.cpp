#include "controller/input_dispatch.h"

#include "controller/global_script_call.h"
#include "controller/input_params.h"
#include "controller/legacy_input.h"
#include "module/bridge_install.h"

namespace {
constexpr int argumentCount = 4;
}  // namespace

void callInputDispatch(LegacyInput& controller, InputPhase phase, const Matrix3& matrix, BYTE moveRotateScale) {
  GlobalScriptCall call(bridgeInstance, L"velmolegacyinputdispatch", argumentCount);
  if (call.functionDefined()) {
    call.argument(0) = ScriptControl::intern(&controller, 0);
    call.argument(1) = Integer::intern(phase);
    call.argument(2) = new Matrix3Value(matrix);
    call.argument(3) = Integer::intern(moveRotateScale);
    call.apply();
  } else if (phase == setPhase) {
    if (IParamBlock2* block = controller.GetParamBlockByID(inputBlockId)) block->SetValue(cachedTMParam, 0, matrix, 0);
  }
}
