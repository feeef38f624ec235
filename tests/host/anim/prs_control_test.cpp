#include <hostsdk/animate_mode.h>
#include <hostsdk/class_directory.h>
#include <hostsdk/control.h>
#include <hostsdk/hold.h>
#include <hostsdk/remap_dir.h>

#include <memory>

#include "anim_testing.h"
#include "hostctl/references.h"
#include "hostctl/undo.h"

namespace {

struct DeleteThisDeleter {
  void operator()(Animatable* anim) const { anim->DeleteThis(); }
};
using OwnedControl = std::unique_ptr<Control, DeleteThisDeleter>;

OwnedControl newPrs() {
  return OwnedControl(static_cast<Control*>(CreateInstance(CTRL_MATRIX3_CLASS_ID, Class_ID(PRS_CONTROL_CLASS_ID, 0))));
}

Matrix3 rotationOf(const Quat& q) {
  Matrix3 m;
  q.MakeMatrix(m);
  return m;
}

class PrsController : public AnimTest {
 protected:
  void SetUp() override {
    AnimTest::SetUp();
    controller = newPrs();
    ASSERT_NE(nullptr, controller);
    SetXFormPacket start(startLocal);
    controller->SetValue(0, &start);
  }

  Matrix3 local(TimeValue t = 0) {
    Matrix3 m;
    Interval valid = FOREVER;
    controller->GetValue(t, &m, valid, CTRL_ABSOLUTE);
    return m;
  }

  Matrix3 world(TimeValue t = 0) {
    Matrix3 m = parent;
    Interval valid = FOREVER;
    controller->GetValue(t, &m, valid, CTRL_RELATIVE);
    return m;
  }

  void apply(SetXFormPacket packet, GetSetMethod method, TimeValue t = 0) {
    controller->SetValue(t, &packet, 1, method);
  }

  // A parent with rotation, translation and uniform scale; an axis system turned and moved, whose
  // scale must not count; a local transform with non-uniform scale.
  const Matrix3 parent = ScaleMatrix({2.0f, 2.0f, 2.0f}) * RotateZMatrix(0.7f) * TransMatrix({10.0f, -3.0f, 2.0f});
  const Matrix3 axisFrame = RotateXMatrix(0.4f) * TransMatrix({1.0f, 2.0f, 3.0f});
  const Matrix3 axis = ScaleMatrix({3.0f, 3.0f, 3.0f}) * axisFrame;
  const Matrix3 startLocal = ScaleMatrix({1.5f, 0.5f, 2.0f}) * RotateYMatrix(0.3f) * TransMatrix({4.0f, 5.0f, 6.0f});
  const Quat turn{AngAxis(Normalize(Point3(0.2f, 1.0f, -0.4f)), 0.9f)};
  OwnedControl controller;
};

TEST_F(PrsController, IsTheHostsTransformController) {
  EXPECT_EQ(CTRL_MATRIX3_CLASS_ID, controller->SuperClassID());
  EXPECT_TRUE(controller->ClassID() == Class_ID(PRS_CONTROL_CLASS_ID, 0));
  EXPECT_TRUE(controller->IsKeyable());
  EXPECT_TRUE(controller->IsLeaf());
  EXPECT_FALSE(controller->IsAnimated());
}

TEST_F(PrsController, GivesTheLocalMatrixAbsoluteAndLocalTimesParentRelative) {
  EXPECT_TRUE(matricesNear(startLocal, local()));
  EXPECT_TRUE(matricesNear(startLocal * parent, world()));
  Interval valid = FOREVER;
  Matrix3 m;
  controller->GetValue(500, &m, valid, CTRL_ABSOLUTE);
  EXPECT_TRUE(valid == FOREVER);  // no keys: the same at every time
}

TEST_F(PrsController, SetPlacesTheWorldTransformUnderTheParent) {
  Matrix3 target = ScaleMatrix({0.5f, 3.0f, 1.0f}) * RotateXMatrix(-1.2f) * TransMatrix({-8.0f, 1.0f, 0.5f});
  apply(SetXFormPacket(target, parent), CTRL_ABSOLUTE);
  EXPECT_TRUE(matricesNear(target, world()));
  EXPECT_TRUE(matricesNear(target * Inverse(parent), local()));
}

TEST_F(PrsController, MoveGoesAlongTheAxisSystem) {
  Matrix3 before = world();
  Point3 step(1.0f, -2.0f, 0.5f);
  apply(SetXFormPacket(step, parent, axis), CTRL_RELATIVE);
  EXPECT_TRUE(matricesNear(before * TransMatrix(VectorTransform(step, axisFrame)), world()));

  Point3 spot(3.0f, 0.0f, -1.0f);
  apply(SetXFormPacket(spot, parent, axis), CTRL_ABSOLUTE);
  Matrix3 expected = before;
  expected.SetTrans(spot * axisFrame);
  EXPECT_TRUE(matricesNear(expected, world()));
}

TEST_F(PrsController, RotateTurnsAboutTheAxisOriginOrTheLocalOrigin) {
  Matrix3 aboutAxisOrigin = Inverse(axisFrame) * rotationOf(turn) * axisFrame;
  Matrix3 before = world();
  apply(SetXFormPacket(turn, FALSE, parent, axis), CTRL_RELATIVE);
  EXPECT_TRUE(matricesNear(before * aboutAxisOrigin, world()));

  Matrix3 turnOnly = aboutAxisOrigin;
  turnOnly.NoTrans();
  before = world();
  Point3 origin = before.GetTrans();
  apply(SetXFormPacket(AngAxis(turn), TRUE, parent, axis), CTRL_RELATIVE);
  EXPECT_TRUE(matricesNear(before * TransMatrix(-origin) * turnOnly * TransMatrix(origin), world()));
}

TEST_F(PrsController, AbsoluteRotateSetsTheOrientationInTheAxisSystem) {
  Matrix3 before = world();
  apply(SetXFormPacket(turn, FALSE, parent, axis), CTRL_ABSOLUTE);
  Matrix3 after = world();
  Matrix3 orientation = rotationOf(DecomposeAffine(after).rotation);
  EXPECT_TRUE(matricesNear(rotationOf(turn) * rotationOf(DecomposeAffine(axis).rotation), orientation));
  EXPECT_TRUE(pointsNear(before.GetTrans(), after.GetTrans()));
  EXPECT_TRUE(pointsNear(DecomposeAffine(startLocal).scale, DecomposeAffine(local()).scale));
}

TEST_F(PrsController, ScaleMultipliesTheOwnScaleAndScalesTheOriginAboutTheAxisOrigin) {
  Point3 factors(2.0f, 0.5f, 3.0f);
  Point3 startScale = DecomposeAffine(startLocal).scale;
  Point3 origin = world().GetTrans();
  apply(SetXFormPacket(factors, FALSE, parent, axis), CTRL_RELATIVE);
  EXPECT_TRUE(pointsNear(startScale * factors, DecomposeAffine(local()).scale));
  EXPECT_TRUE(pointsNear((origin * Inverse(axisFrame)) * factors * axisFrame, world().GetTrans()));
  EXPECT_TRUE(
      matricesNear(rotationOf(DecomposeAffine(startLocal).rotation), rotationOf(DecomposeAffine(local()).rotation)));

  origin = world().GetTrans();
  apply(SetXFormPacket(factors, TRUE, parent, axis), CTRL_RELATIVE);
  EXPECT_TRUE(pointsNear(origin, world().GetTrans()));
  EXPECT_TRUE(pointsNear(startScale * factors * factors, DecomposeAffine(local()).scale));

  apply(SetXFormPacket(Point3(1.0f, 1.0f, 1.0f), FALSE, parent, axis), CTRL_ABSOLUTE);
  EXPECT_TRUE(pointsNear(Point3(1.0f, 1.0f, 1.0f), DecomposeAffine(local()).scale));
  EXPECT_TRUE(pointsNear(origin, world().GetTrans()));
}

TEST_F(PrsController, TellsItsDependentsOfChangesAndMouseCycles) {
  hostctl::MessageRecorder recorder(controller.get());
  apply(SetXFormPacket(Point3(1.0f, 0.0f, 0.0f), parent, axis), CTRL_RELATIVE);
  controller->MouseCycleStarted(0);
  controller->MouseCycleCompleted(0);
  EXPECT_EQ((std::vector<RefMessage>{REFMSG_CHANGE, REFMSG_MOUSE_CYCLE_STARTED, REFMSG_MOUSE_CYCLE_COMPLETED}),
            recorder.codes());
  recorder.watch(nullptr);
}

TEST_F(PrsController, EditsWhileHoldingCanBeUndoneAndRedone) {
  Matrix3 before = local();
  theHold.Begin();
  apply(SetXFormPacket(Point3(0.0f, 0.0f, 5.0f), parent, axis), CTRL_RELATIVE);
  apply(SetXFormPacket(turn, FALSE, parent, axis), CTRL_RELATIVE);
  theHold.Accept(L"Move and turn");
  Matrix3 after = local();

  auto history = hostctl::undoHistory();
  ASSERT_EQ(1u, history.size());
  EXPECT_EQ(L"Move and turn", history[0].name);
  EXPECT_EQ((std::vector<std::wstring>{L"PRS", L"PRS"}), history[0].records);

  ASSERT_TRUE(hostctl::undo());
  EXPECT_TRUE(matricesNear(before, local()));
  ASSERT_TRUE(hostctl::redo());
  EXPECT_TRUE(matricesNear(after, local()));
}

TEST_F(PrsController, EditsOutsideAHoldOrWhileItIsSuspendedLeaveNoRecord) {
  apply(SetXFormPacket(Point3(1.0f, 0.0f, 0.0f), parent, axis), CTRL_RELATIVE);
  theHold.Begin();
  theHold.Suspend();
  apply(SetXFormPacket(Point3(1.0f, 0.0f, 0.0f), parent, axis), CTRL_RELATIVE);
  theHold.Resume();
  theHold.Accept(L"Nothing recorded");
  EXPECT_TRUE(hostctl::undoHistory().empty());
}

TEST_F(PrsController, UndoingTheEditOfADeletedControllerDoesNothing) {
  theHold.Begin();
  apply(SetXFormPacket(Point3(1.0f, 0.0f, 0.0f), parent, axis), CTRL_RELATIVE);
  theHold.Accept(L"Move");
  controller.reset();
  EXPECT_TRUE(hostctl::undo());
  EXPECT_TRUE(hostctl::redo());
}

TEST_F(PrsController, CancelRollsTheEditBack) {
  Matrix3 before = local();
  theHold.Begin();
  apply(SetXFormPacket(Point3(7.0f, 0.0f, 0.0f), parent, axis), CTRL_RELATIVE);
  theHold.Cancel();
  EXPECT_TRUE(matricesNear(before, local()));
}

TEST_F(PrsController, AnimatingMakesKeysInsteadOfChangingEveryTime) {
  const TimeValue frame10 = 10 * GetTicksPerFrame();
  Point3 step(0.0f, 4.0f, 0.0f);
  Matrix3 before = world(frame10);
  AnimateOn();
  apply(SetXFormPacket(step, parent, axis), CTRL_RELATIVE, frame10);
  AnimateOff();
  EXPECT_TRUE(controller->IsAnimated());

  Matrix3 moved = before * TransMatrix(VectorTransform(step, axisFrame));
  EXPECT_TRUE(matricesNear(moved, world(frame10)));
  EXPECT_TRUE(matricesNear(before, world(0)));  // the old value is kept as a key at 0
  EXPECT_TRUE(matricesNear(before * TransMatrix(VectorTransform(step * 0.5f, axisFrame)), world(frame10 / 2)));
  EXPECT_TRUE(matricesNear(moved, world(frame10 * 3)));

  Interval valid = FOREVER;
  Matrix3 m;
  controller->GetValue(frame10 / 2, &m, valid, CTRL_ABSOLUTE);
  EXPECT_TRUE(valid == Interval(frame10 / 2, frame10 / 2));
  valid = FOREVER;
  controller->GetValue(frame10 * 3, &m, valid, CTRL_ABSOLUTE);
  EXPECT_TRUE(valid == Interval(frame10, TIME_PosInfinity));

  // With animate mode off, an edit shifts the whole animation.
  apply(SetXFormPacket(step, parent, axis), CTRL_RELATIVE, frame10);
  EXPECT_TRUE(matricesNear(moved * TransMatrix(VectorTransform(step, axisFrame)), world(frame10)));
  EXPECT_TRUE(matricesNear(before * TransMatrix(VectorTransform(step, axisFrame)), world(0)));
}

// At a key's own time the controller answers the key, not a blend of its neighbours that rounding
// could move off it.
TEST_F(PrsController, AtAKeysTimeTheValueIsTheKeysOwn) {
  const Point3 keyed[] = {{1.0f, 0.0f, 0.0f}, {1e-8f, 0.0f, 0.0f}, {0.0f, 3.0f, 0.0f}};
  AnimateOn();
  for (int index = 0; index < 3; ++index) {
    SetXFormPacket set(TransMatrix(keyed[index]));
    controller->SetValue(index * 160, &set);
  }
  AnimateOff();
  for (int index = 0; index < 3; ++index) {
    const Point3 translation = local(index * 160).GetTrans();
    EXPECT_EQ(keyed[index].x, translation.x) << index;
    EXPECT_EQ(keyed[index].y, translation.y) << index;
  }
}

TEST_F(PrsController, AnimateSuspendKeepsEditsOutOfTheKeys) {
  AnimateOn();
  {
    AnimateSuspend suspend(TRUE, TRUE, FALSE);
    apply(SetXFormPacket(Point3(1.0f, 0.0f, 0.0f), parent, axis), CTRL_RELATIVE, 320);
  }
  EXPECT_FALSE(controller->IsAnimated());
  EXPECT_TRUE(matricesNear(local(320), local(0)));
}

TEST_F(PrsController, CopyTakesTheOtherLocalTransformAndCloneIsIndependent) {
  OwnedControl other = newPrs();
  Matrix3 otherLocal = RotateZMatrix(1.0f) * TransMatrix({0.0f, 9.0f, 0.0f});
  SetXFormPacket set(otherLocal);
  other->SetValue(0, &set);
  controller->Copy(other.get());
  EXPECT_TRUE(matricesNear(otherLocal, local()));
  controller->Copy(nullptr);
  EXPECT_TRUE(matricesNear(otherLocal, local())) << "a copy from no controller changes nothing";

  RemapDir* remap = NewRemapDir();
  OwnedControl clone(static_cast<Control*>(remap->CloneRef(controller.get())));
  remap->DeleteThis();
  ASSERT_NE(nullptr, clone);
  EXPECT_TRUE(clone->ClassID() == controller->ClassID());
  apply(SetXFormPacket(Point3(1.0f, 1.0f, 1.0f), parent, axis), CTRL_RELATIVE);
  Matrix3 cloneLocal;
  Interval valid = FOREVER;
  clone->GetValue(0, &cloneLocal, valid, CTRL_ABSOLUTE);
  EXPECT_TRUE(matricesNear(otherLocal, cloneLocal));
}

}  // namespace
