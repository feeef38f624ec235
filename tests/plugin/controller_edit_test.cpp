// Edits of a node driven by the controller, made the way the host makes them: the request is interpreted
// by the host's position/rotation/scale controller and handed to the script function as the "cachedTM"
// it asks for, or stored directly without the function.
#include <hostctl/class_directory.h>
#include <hostctl/references.h>
#include <hostctl/scene.h>
#include <hostctl/undo.h>
#include <hostsdk/hostsdk.h>

#include <functional>

#include "controller_testing.h"

namespace {

struct NodeEdit {
  const char* name;
  std::function<void(INode*)> apply;
};

const Matrix3 editAxes = RotateXMatrix(0.2f) * TransMatrix({1, 1, 0});

// clang-format off
const NodeEdit moveRotateScaleEdits[] = {
    {"move", [](INode* node) { node->Move(0, editAxes, {1, -2, 3}); }},
    {"rotate", [](INode* node) { node->Rotate(0, editAxes, AngAxis({0, 0, 1}, 0.6f)); }},
    {"rotate about its origin", [](INode* node) { node->Rotate(0, editAxes, AngAxis({1, 0, 0}, -0.4f), TRUE); }},
    {"scale", [](INode* node) { node->Scale(0, editAxes, {1.5f, 1.5f, 1.5f}); }},
};
// clang-format on

// A driven node and, beside it under the same parent, a node of the host's own controller that starts
// at the same place: what an edit does to the second is what it asks of the first.
class ControllerEditTest : public ControllerTest {
 protected:
  void SetUp() override {
    ControllerTest::SetUp();
    parent = hostctl::createNode(L"parent");
    parent->Move(0, Matrix3(1), {0, 0, 4});
    parent->Rotate(0, Matrix3(1), AngAxis({0, 1, 0}, 0.3f));
    driven = newDrivenNode(L"driven", parent);
    setMatrix(controller(), L"displayOffset", offset);
    setMatrix(controller(), L"cachedTM", cached);
    reference = hostctl::createNode(L"reference", parent);
    Matrix3 start = driven->GetNodeTM(0);
    reference->SetNodeTM(0, start);
  }

  Control& controller() { return *driven->GetTMController(); }
  Matrix3 referenceLocal() { return reference->GetNodeTM(0) * Inverse(parent->GetNodeTM(0)); }

  const Matrix3 offset = RotateZMatrix(0.5f) * TransMatrix({1, 0, 0});
  const Matrix3 cached = RotateYMatrix(0.3f) * TransMatrix({0, 2, 0});
  INode* parent = nullptr;
  INode* driven = nullptr;
  INode* reference = nullptr;
};

TEST_F(ControllerEditTest, WithoutTheFunctionTheNodeEndsWhereItWasMoved) {
  for (const NodeEdit& edit : moveRotateScaleEdits) {
    SCOPED_TRACE(edit.name);
    edit.apply(driven);
    edit.apply(reference);
    EXPECT_TRUE(matricesNear(reference->GetNodeTM(0), driven->GetNodeTM(0)));
    EXPECT_TRUE(matricesNear(Inverse(offset) * referenceLocal(), matrix(controller(), L"cachedTM")));
    EXPECT_TRUE(matricesNear(offset, matrix(controller(), L"displayOffset")));
  }
}

TEST_F(ControllerEditTest, TheFunctionGetsTheCachedMatrixThatTheMoveAsksFor) {
  defineDispatch();
  for (const NodeEdit& edit : moveRotateScaleEdits) {
    SCOPED_TRACE(edit.name);
    dispatchCalls.clear();
    Matrix3 before = driven->GetNodeTM(0);
    edit.apply(driven);
    edit.apply(reference);
    ASSERT_EQ(1u, dispatchCalls.size());
    EXPECT_EQ(&controller(), dispatchCalls[0].controller);
    EXPECT_EQ(0, dispatchCalls[0].phase);
    EXPECT_EQ(1, dispatchCalls[0].moveRotateScale);
    EXPECT_TRUE(matricesNear(Inverse(offset) * referenceLocal(), dispatchCalls[0].matrix));
    // The function wrote nothing: the request has no effect.
    EXPECT_TRUE(matricesNear(before, driven->GetNodeTM(0)));
    reference->SetNodeTM(0, before);
  }
}

TEST_F(ControllerEditTest, WhatTheFunctionWritesIsTheValueFromThenOn) {
  defineDispatch([this](const InputDispatchCall& call, Value**) { setMatrix(controller(), L"cachedTM", call.matrix); });
  for (const NodeEdit& edit : moveRotateScaleEdits) {
    SCOPED_TRACE(edit.name);
    edit.apply(driven);
    edit.apply(reference);
    EXPECT_TRUE(matricesNear(reference->GetNodeTM(0), driven->GetNodeTM(0)));
  }
}

TEST_F(ControllerEditTest, AWholeMatrixSetCallsTheFunctionWithTheFourthArgumentZero) {
  defineDispatch();
  Matrix3 world = RotateXMatrix(-0.8f) * TransMatrix({3, 3, 3});
  driven->SetNodeTM(0, world);
  ASSERT_EQ(1u, dispatchCalls.size());
  EXPECT_EQ(0, dispatchCalls[0].phase);
  EXPECT_EQ(0, dispatchCalls[0].moveRotateScale);
  EXPECT_TRUE(matricesNear(Inverse(offset) * world * Inverse(parent->GetNodeTM(0)), dispatchCalls[0].matrix));
}

TEST_F(ControllerEditTest, WithoutATemporaryControllerTheRequestIsDropped) {
  defineDispatch();
  const Matrix3 before = driven->GetNodeTM(0);
  hostctl::failNextCreateInstance(1);
  moveRotateScaleEdits[0].apply(driven);
  EXPECT_TRUE(dispatchCalls.empty());
  EXPECT_TRUE(matricesNear(before, driven->GetNodeTM(0)));
  EXPECT_TRUE(matricesNear(cached, matrix(controller(), L"cachedTM")));
  EXPECT_FALSE(theHold.IsSuspended());
}

TEST_F(ControllerEditTest, TheUndoHistoryHoldsTheCachedMatrixChangeAlone) {
  const Matrix3 before = driven->GetNodeTM(0);
  AnimateOn();
  theHold.Begin();
  moveRotateScaleEdits[0].apply(driven);
  theHold.Accept(L"Move");
  const std::vector<hostctl::UndoEntry> history = hostctl::undoHistory();
  ASSERT_EQ(1u, history.size());
  EXPECT_EQ((std::vector<std::wstring>{L"cachedTM"}), history[0].records);
  EXPECT_FALSE(theHold.IsSuspended());
  EXPECT_TRUE(Animating());
  EXPECT_FALSE(hostctl::refMessagesDisabled());

  ASSERT_TRUE(hostctl::undo());
  EXPECT_TRUE(matricesNear(before, driven->GetNodeTM(0)));
}

TEST_F(ControllerEditTest, TheFunctionRunsWithUndoAndAnimateModeAsTheCallerHasThem) {
  bool holding = false;
  bool animating = false;
  bool messagesFlow = false;
  defineDispatch([&](const InputDispatchCall& call, Value**) {
    holding = theHold.Holding() != 0;
    animating = Animating() != FALSE;
    messagesFlow = !hostctl::refMessagesDisabled();
    setMatrix(controller(), L"cachedTM", call.matrix);
  });
  AnimateOn();
  theHold.Begin();
  moveRotateScaleEdits[1].apply(driven);
  theHold.Accept(L"Rotate");
  EXPECT_TRUE(holding);
  EXPECT_TRUE(animating);
  EXPECT_TRUE(messagesFlow);
  ASSERT_EQ(1u, hostctl::undoHistory().size());
  EXPECT_EQ((std::vector<std::wstring>{L"cachedTM"}), hostctl::undoHistory()[0].records);
}

}  // namespace
