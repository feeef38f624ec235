// The controller's value: reading it, and turning a change request into a call of the script function.
#include <hostsdk/hostsdk.h>

#include <optional>

#include "controller/animatable_owner.h"
#include "controller/input_dispatch.h"
#include "controller/input_params.h"
#include "controller/legacy_input.h"

namespace {

// Undo recording suspended for a scope.
class UndoSuspension {
 public:
  UndoSuspension() { theHold.Suspend(); }
  ~UndoSuspension() { theHold.Resume(); }
  UndoSuspension(const UndoSuspension&) = delete;
  UndoSuspension& operator=(const UndoSuspension&) = delete;
};

// The local matrix that the host's position/rotation/scale controller makes of the request when it starts
// from `current`, or nothing when no such controller can be made. The temporary controller works with undo
// recording suspended, so that it leaves no trace in the undo history, and with animate mode suspended, so
// that it changes its value instead of making keys; both come back, in the reverse order, on every way
// out.
std::optional<Matrix3> interpretRequest(TimeValue t, void* request, int commit, GetSetMethod method,
                                        const Matrix3& current) {
  UndoSuspension undoSuspended;
  AnimatableOwner<Control> interpreter(
      static_cast<Control*>(CreateInstance(CTRL_MATRIX3_CLASS_ID, Class_ID(PRS_CONTROL_CLASS_ID, 0))));
  if (!interpreter) return std::nullopt;
  AnimateSuspend animateSuspended(/*suspendHold=*/TRUE, /*suspendRefMsgs=*/TRUE, /*turnAnimateOff=*/FALSE);

  SetXFormPacket wholeMatrix(current);
  interpreter->SetValue(t, &wholeMatrix, /*commit=*/1, CTRL_ABSOLUTE);
  interpreter->SetValue(t, request, commit, method);
  Matrix3 requested;
  Interval valid = FOREVER;
  interpreter->GetValue(t, &requested, valid, CTRL_RELATIVE);
  return requested;
}

}  // namespace

Matrix3 LegacyInput::blockMatrix(ParamID id, TimeValue t, Interval& valid) {
  Matrix3 matrix;
  if (paramBlock) paramBlock->GetValue(id, t, matrix, valid);
  return matrix;
}

Matrix3 LegacyInput::storedValue(TimeValue t, Interval& valid) {
  const Matrix3 offset = blockMatrix(displayOffsetParam, t, valid);
  const Matrix3 cached = blockMatrix(cachedTMParam, t, valid);
  return offset * cached;
}

void LegacyInput::GetValue(TimeValue t, void* val, Interval& valid, GetSetMethod method) {
  if (!val) return;
  auto& matrix = *static_cast<Matrix3*>(val);
  const Matrix3 value = storedValue(t, valid);
  matrix = method == CTRL_RELATIVE ? value * matrix : value;
}

void LegacyInput::SetValue(TimeValue t, void* val, int commit, GetSetMethod method) {
  if (!val) return;
  Interval unused = FOREVER;
  const std::optional<Matrix3> requested = interpretRequest(t, val, commit, method, storedValue(t, unused));
  if (!requested) return;
  const Matrix3 cached = Inverse(blockMatrix(displayOffsetParam, t, unused)) * *requested;
  const bool moveRotateScale = static_cast<const SetXFormPacket*>(val)->command != XFORM_SET;
  callInputDispatch(*this, setPhase, cached, moveRotateScale);
}
