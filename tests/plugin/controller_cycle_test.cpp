// Mouse cycles on the controller, reported to the script function by its observer.
#include <hostctl/references.h>
#include <hostctl/scene.h>
#include <hostsdk/hostsdk.h>

#include <functional>

#include "controller_testing.h"

namespace {

// Watches a target without keeping it alive, and runs `onDeletion` when it is deleted.
class DeletionWatch : public HostSDK::SingleWeakRefMaker {
 public:
  std::function<void()> onDeletion;

 protected:
  RefResult NotifyRefChanged(const Interval& changeInt, RefTargetHandle hTarget, PartID& partID, RefMessage message,
                             BOOL propagate) override {
    if (message == REFMSG_TARGET_DELETED && onDeletion) onDeletion();
    return SingleWeakRefMaker::NotifyRefChanged(changeInt, hTarget, partID, message, propagate);
  }
};

using ControllerCycleTest = DrivenNodeTest;

TEST_F(ControllerCycleTest, StartAndCompletionReachTheFunctionAndNothingElseDoes) {
  defineDispatch();
  setMatrix(*controller, L"cachedTM", TransMatrix({1, 2, 3}));
  controller->MouseCycleStarted(0);
  controller->NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
  controller->NotifyDependents(FOREVER, PART_ALL, REFMSG_MOUSE_CYCLE_STARTED + 1);
  controller->MouseCycleCompleted(0);
  ASSERT_EQ(2u, dispatchCalls.size());
  for (size_t index = 0; index < 2; ++index) {
    EXPECT_EQ(controller, dispatchCalls[index].controller);
    EXPECT_EQ(static_cast<int>(index) + 1, dispatchCalls[index].phase);
    EXPECT_TRUE(dispatchCalls[index].matrix.IsIdentity());
    EXPECT_EQ(0, dispatchCalls[index].moveRotateScale);
  }
}

TEST_F(ControllerCycleTest, WithoutTheFunctionCyclesAreDropped) {
  setMatrix(*controller, L"cachedTM", TransMatrix({1, 2, 3}));
  controller->MouseCycleStarted(0);
  controller->MouseCycleCompleted(0);
  EXPECT_TRUE(matricesNear(TransMatrix({1, 2, 3}), matrix(*controller, L"cachedTM")));
}

TEST_F(ControllerCycleTest, AScriptErrorReachesTheSenderAndTheMessageGoesNoFurther) {
  defineDispatch([](const InputDispatchCall&, Value**) { throw RuntimeError(L"cycle failed"); });
  hostctl::MessageRecorder laterDependent(controller);
  EXPECT_THROW(controller->MouseCycleStarted(0), RuntimeError);
  EXPECT_TRUE(laterDependent.received.empty());

  laterDependent.watch(nullptr);
  DeletionWatch watch;
  watch.SetRef(controller);
  hostctl::deleteNode(driven);
  EXPECT_EQ(nullptr, watch.GetRef());  // the failed sending ended: the controller could go
}

TEST_F(ControllerCycleTest, NothingIsReportedOnceDestructionHasBegun) {
  defineDispatch();
  bool triedDuringDestruction = false;
  DeletionWatch blockWatch;
  blockWatch.SetRef(&block(*controller));
  blockWatch.onDeletion = [&] {
    triedDuringDestruction = true;
    controller->MouseCycleStarted(0);
    controller->MouseCycleCompleted(0);
  };
  hostctl::deleteNode(driven);
  EXPECT_TRUE(triedDuringDestruction);
  EXPECT_TRUE(dispatchCalls.empty());
}

}  // namespace
