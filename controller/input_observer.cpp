#include "controller/input_observer.h"

#include "controller/input_dispatch.h"

RefResult InputObserver::NotifyRefChanged(const Interval& changeInt, RefTargetHandle hTarget, PartID& partID,
                                          RefMessage message, BOOL propagate) {
  if (owner && (message == REFMSG_MOUSE_CYCLE_STARTED || message == REFMSG_MOUSE_CYCLE_COMPLETED)) {
    const InputPhase phase = message == REFMSG_MOUSE_CYCLE_STARTED ? cycleStartedPhase : cycleCompletedPhase;
    callInputDispatch(*owner, phase, Matrix3(1), 0);
  }
  return SingleWeakRefMaker::NotifyRefChanged(changeInt, hTarget, partID, message, propagate);
}
