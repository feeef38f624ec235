#include <hostsdk/animate_mode.h>
#include <hostsdk/class_directory.h>
#include <hostsdk/hold.h>
#include <hostsdk/node.h>

#include <cstdlib>
#include <string>

#include "anim_testing.h"
#include "hostctl/class_directory.h"
#include "hostctl/references.h"
#include "hostctl/scene.h"
#include "hostctl/undo.h"

namespace {

using SceneNodes = AnimTest;

Matrix3 localOf(INode* node) {
  Matrix3 m;
  Interval valid = FOREVER;
  node->GetTMController()->GetValue(0, &m, valid, CTRL_ABSOLUTE);
  return m;
}

TEST_F(SceneNodes, HandleNumbersCountFromOneAndAreNotAnimatableHandles) {
  INode* first = hostctl::createNode(L"first");
  INode* second = hostctl::createNode(L"second");
  EXPECT_EQ(1u, first->GetHandle());
  EXPECT_EQ(2u, second->GetHandle());
  AnimHandle animHandle = Animatable::GetHandleByAnim(first);
  EXPECT_NE(AnimHandle{first->GetHandle()}, animHandle);
  EXPECT_EQ(first, Animatable::GetAnimByHandle(animHandle));
  // A node handle number taken for an animatable handle finds nothing.
  EXPECT_EQ(nullptr, Animatable::GetAnimByHandle(first->GetHandle()));
  EXPECT_EQ(nullptr, Animatable::GetAnimByHandle(second->GetHandle()));
  EXPECT_EQ(BASENODE_CLASS_ID, static_cast<Animatable*>(first)->SuperClassID());

  hostctl::resetScene();
  EXPECT_EQ(nullptr, Animatable::GetAnimByHandle(animHandle));
  EXPECT_EQ(1u, hostctl::createNode(L"again")->GetHandle());
}

// A host that has never been reset: a child process runs this test from a fresh start.
TEST(FreshHostDeathTest, StartsWithAnimateModeOffAndNodesNumberedFromOne) {
  const std::string style = GTEST_FLAG_GET(death_test_style);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::_Exit(!Animating() && hostctl::createNode(L"first")->GetHandle() == 1 ? 0 : 1),
              testing::ExitedWithCode(0), "");
  GTEST_FLAG_SET(death_test_style, style);
}

// Everything a test can leave behind: nodes, undo and redo entries, animate mode on and suspended,
// reference messages disabled more than once, CreateInstance failures pending.
TEST_F(SceneNodes, ResetGoesBackToTheStartingState) {
  INode* node = hostctl::createNode(L"left");
  for (const MCHAR* name : {L"first move", L"second move"}) {
    theHold.Begin();
    node->Move(0, Matrix3(1), {1.0f, 0.0f, 0.0f});
    theHold.Accept(name);
  }
  ASSERT_TRUE(hostctl::undo());
  AnimateOn();
  SuspendAnimate();
  SuspendAnimate();
  DisableRefMsgs();
  DisableRefMsgs();
  hostctl::failNextCreateInstance(2);

  hostctl::resetScene();
  EXPECT_TRUE(hostctl::allNodes().empty());
  EXPECT_TRUE(hostctl::undoHistory().empty());
  EXPECT_FALSE(hostctl::redo());
  EXPECT_FALSE(Animating());
  AnimateOn();
  EXPECT_TRUE(Animating()) << "no suspension is left";
  EXPECT_FALSE(hostctl::refMessagesDisabled());
  void* made = CreateInstance(CTRL_MATRIX3_CLASS_ID, Class_ID(PRS_CONTROL_CLASS_ID, 0));
  EXPECT_NE(nullptr, made);
  if (made) static_cast<Animatable*>(made)->DeleteThis();
}

TEST_F(SceneNodes, DeletingANodeDeletesItsControllerAndForgetsItsHandle) {
  INode* node = hostctl::createNode(L"doomed");
  AnimHandle nodeHandle = Animatable::GetHandleByAnim(node);
  AnimHandle controllerHandle = Animatable::GetHandleByAnim(node->GetTMController());
  hostctl::deleteNode(node);
  EXPECT_EQ(nullptr, Animatable::GetAnimByHandle(nodeHandle));
  EXPECT_EQ(nullptr, Animatable::GetAnimByHandle(controllerHandle));
  EXPECT_TRUE(hostctl::allNodes().empty());
  EXPECT_EQ(nullptr, hostctl::findNode(L"doomed"));
}

TEST_F(SceneNodes, FindsNodesByNameInTheOrderTheyWereMade) {
  INode* a = hostctl::createNode(L"Bone");
  INode* b = hostctl::createNode(L"Bone");
  INode* c = hostctl::createNode(L"Tip", a);
  EXPECT_EQ(a, hostctl::findNode(L"Bone"));
  EXPECT_EQ(nullptr, hostctl::findNode(L"bone"));
  EXPECT_EQ(L"Tip", std::wstring(c->GetName()));
  EXPECT_EQ((std::vector<INode*>{a, b, c}), hostctl::allNodes());
  EXPECT_EQ(a, c->GetParentNode());
  ASSERT_EQ(1, a->NumberOfChildren());
  EXPECT_EQ(c, a->GetChildNode(0));
  EXPECT_EQ(nullptr, a->GetChildNode(1));
}

TEST_F(SceneNodes, WorldTransformIsTheControllerValueUnderTheParentsWorld) {
  INode* root = hostctl::createNode(L"root");
  INode* child = hostctl::createNode(L"child", root);
  Matrix3 rootWorld = RotateZMatrix(0.5f) * TransMatrix({1.0f, 2.0f, 3.0f});
  root->SetNodeTM(0, rootWorld);
  Matrix3 childWorld = RotateXMatrix(-0.3f) * TransMatrix({4.0f, 0.0f, 1.0f});
  child->SetNodeTM(0, childWorld);
  EXPECT_TRUE(matricesNear(rootWorld, root->GetNodeTM(0)));
  EXPECT_TRUE(matricesNear(childWorld, child->GetNodeTM(0)));
  EXPECT_TRUE(matricesNear(childWorld * Inverse(rootWorld), localOf(child)));

  // Moving the parent carries the child along.
  root->Move(0, Matrix3(1), {0.0f, 0.0f, 10.0f});
  EXPECT_TRUE(matricesNear(childWorld * TransMatrix({0.0f, 0.0f, 10.0f}), child->GetNodeTM(0)));

  INode* bare = hostctl::createNode(L"bare", child, nullptr);
  EXPECT_EQ(nullptr, bare->GetTMController());
  EXPECT_TRUE(matricesNear(child->GetNodeTM(0), bare->GetNodeTM(0)));
  Matrix3 ignored = TransMatrix({5.0f, 5.0f, 5.0f});
  bare->SetNodeTM(0, ignored);  // nothing to set it through
  EXPECT_TRUE(matricesNear(child->GetNodeTM(0), bare->GetNodeTM(0)));
}

TEST_F(SceneNodes, RotateAndScaleGoThroughTheController) {
  INode* root = hostctl::createNode(L"root");
  INode* node = hostctl::createNode(L"node", root);
  Matrix3 rootWorld = TransMatrix({0.0f, 5.0f, 0.0f});
  root->SetNodeTM(0, rootWorld);
  Matrix3 start = TransMatrix({2.0f, 5.0f, 0.0f});
  node->SetNodeTM(0, start);

  Quat quarter(AngAxis({0.0f, 0.0f, 1.0f}, 1.5707964f));
  node->Rotate(0, rootWorld, quarter);  // about the parent's origin
  EXPECT_TRUE(matricesNear(RotateZMatrix(1.5707964f) * TransMatrix({0.0f, 7.0f, 0.0f}), node->GetNodeTM(0)));
  node->Rotate(0, Matrix3(1), AngAxis({0.0f, 0.0f, 1.0f}, -1.5707964f), TRUE);
  EXPECT_TRUE(matricesNear(TransMatrix({0.0f, 7.0f, 0.0f}), node->GetNodeTM(0)));

  node->Scale(0, rootWorld, {2.0f, 2.0f, 2.0f});
  EXPECT_TRUE(matricesNear(ScaleMatrix({2.0f, 2.0f, 2.0f}) * TransMatrix({0.0f, 9.0f, 0.0f}), node->GetNodeTM(0)));
  node->Scale(0, rootWorld, {0.5f, 0.5f, 0.5f}, TRUE);
  EXPECT_TRUE(matricesNear(TransMatrix({0.0f, 9.0f, 0.0f}), node->GetNodeTM(0)));
}

TEST_F(SceneNodes, TheWorldTransformIsCachedUntilTheControllerOrInvalidateTMSaysOtherwise) {
  INode* root = hostctl::createNode(L"root");
  INode* child = hostctl::createNode(L"child", root);
  Matrix3 before = child->GetNodeTM(0);

  // With reference messages disabled the node does not hear of the edit, as in the host.
  DisableRefMsgs();
  root->Move(0, Matrix3(1), {1.0f, 0.0f, 0.0f});
  EnableRefMsgs();
  EXPECT_TRUE(matricesNear(before, child->GetNodeTM(0)));
  EXPECT_EQ(0, hostctl::invalidateCount(root));
  root->InvalidateTM();
  EXPECT_EQ(1, hostctl::invalidateCount(root));
  EXPECT_EQ(0, hostctl::invalidateCount(child));
  EXPECT_TRUE(matricesNear(before * TransMatrix({1.0f, 0.0f, 0.0f}), child->GetNodeTM(0)));

  // With messages flowing the edit reaches the node at once.
  root->Move(0, Matrix3(1), {1.0f, 0.0f, 0.0f});
  EXPECT_TRUE(matricesNear(before * TransMatrix({2.0f, 0.0f, 0.0f}), child->GetNodeTM(0)));
  EXPECT_EQ(1, hostctl::invalidateCount(root));
}

TEST_F(SceneNodes, AnAnimatedNodeGivesItsTransformAtEachTimeWithItsValidity) {
  INode* node = hostctl::createNode(L"node");
  const TimeValue frame4 = 4 * GetTicksPerFrame();
  AnimateOn();
  node->Move(frame4, Matrix3(1), {8.0f, 0.0f, 0.0f});
  AnimateOff();
  Interval valid = FOREVER;
  EXPECT_TRUE(matricesNear(TransMatrix({4.0f, 0.0f, 0.0f}), node->GetNodeTM(frame4 / 2, &valid)));
  EXPECT_TRUE(valid == Interval(frame4 / 2, frame4 / 2));
  EXPECT_TRUE(matricesNear(Matrix3(1), node->GetNodeTM(0)));
  valid = FOREVER;
  EXPECT_TRUE(matricesNear(TransMatrix({8.0f, 0.0f, 0.0f}), node->GetNodeTM(frame4 * 2, &valid)));
  EXPECT_TRUE(valid == Interval(frame4, TIME_PosInfinity));
}

TEST_F(SceneNodes, ReplacingTheControllerDeletesTheOldOneAndChangesTheTransform) {
  INode* node = hostctl::createNode(L"node");
  AnimHandle oldHandle = Animatable::GetHandleByAnim(node->GetTMController());
  auto* replacement = static_cast<Control*>(CreateInstance(CTRL_MATRIX3_CLASS_ID, Class_ID(PRS_CONTROL_CLASS_ID, 0)));
  SetXFormPacket moved(TransMatrix({0.0f, 3.0f, 0.0f}));
  replacement->SetValue(0, &moved);
  node->GetNodeTM(0);  // cached before the swap
  node->SetTMController(replacement);
  EXPECT_EQ(nullptr, Animatable::GetAnimByHandle(oldHandle));
  EXPECT_EQ(replacement, node->GetTMController());
  EXPECT_TRUE(matricesNear(TransMatrix({0.0f, 3.0f, 0.0f}), node->GetNodeTM(0)));
}

TEST_F(SceneNodes, ADeletedParentLeavesItsChildrenAtTheTopWithTheirLocalTransforms) {
  INode* root = hostctl::createNode(L"root");
  INode* child = hostctl::createNode(L"child", root);
  Matrix3 rootWorld = TransMatrix({5.0f, 0.0f, 0.0f});
  root->SetNodeTM(0, rootWorld);
  child->GetNodeTM(0);
  hostctl::deleteNode(root);
  EXPECT_EQ(nullptr, child->GetParentNode());
  EXPECT_TRUE(matricesNear(localOf(child), child->GetNodeTM(0)));
  EXPECT_EQ(std::vector<INode*>{child}, hostctl::allNodes());
}

TEST_F(SceneNodes, ANodeHearsItsControllersChangesAndPassesThemOn) {
  INode* node = hostctl::createNode(L"node");
  hostctl::MessageRecorder recorder(node);
  node->Move(0, Matrix3(1), {1.0f, 0.0f, 0.0f});
  ASSERT_EQ(1u, recorder.received.size());
  EXPECT_EQ(REFMSG_CHANGE, recorder.received[0].message);
  EXPECT_EQ(node, recorder.received[0].sender);
  recorder.watch(nullptr);
}

}  // namespace
