// Taking over another controller's value, cloning, and saving and loading the scene.
#include <hostctl/scene.h>
#include <hostctl/scene_file.h>
#include <hostsdk/hostsdk.h>

#include "controller_testing.h"

namespace {

using ControllerCopyTest = ControllerTest;

Matrix3 localValue(Control& controller) {
  Matrix3 value;
  Interval valid = FOREVER;
  controller.GetValue(0, &value, valid, CTRL_RELATIVE);
  return value;
}

TEST_F(ControllerCopyTest, ACopyTakesTheOtherControllersLocalMatrixAtTimeZeroAsTheCachedMatrix) {
  defineDispatch();
  INode* source = hostctl::createNode(L"source");
  source->Move(0, Matrix3(1), {2, 0, 0});
  AnimateOn();
  source->Move(160, Matrix3(1), {0, 5, 0});  // later times differ; time 0 keeps the first move
  AnimateOff();
  Control* controller = newController();
  const Matrix3 offset = RotateZMatrix(0.25f);
  setMatrix(*controller, L"displayOffset", offset);

  controller->Copy(source->GetTMController());
  EXPECT_TRUE(matricesNear(TransMatrix({2, 0, 0}), matrix(*controller, L"cachedTM")));
  EXPECT_TRUE(matricesNear(offset, matrix(*controller, L"displayOffset")));

  Control* other = newController();
  setMatrix(*other, L"displayOffset", TransMatrix({0, 0, 1}));
  setMatrix(*other, L"cachedTM", RotateXMatrix(0.5f));
  controller->Copy(other);
  EXPECT_TRUE(matricesNear(TransMatrix({0, 0, 1}) * RotateXMatrix(0.5f), matrix(*controller, L"cachedTM")));
  EXPECT_TRUE(dispatchCalls.empty());
}

TEST_F(ControllerCopyTest, ACopyFromNoControllerChangesNothing) {
  Control* controller = newController();
  setMatrix(*controller, L"cachedTM", TransMatrix({4, 5, 6}));
  controller->Copy(nullptr);
  EXPECT_TRUE(matricesNear(TransMatrix({4, 5, 6}), matrix(*controller, L"cachedTM")));
}

// The clone enters itself in the remap directory, so that references to the original that are cloned
// later find it, also when the clone was asked for directly.
TEST_F(ControllerCopyTest, ACloneIsTheRemapDirectorysCloneOfTheOriginal) {
  Control* original = newController();
  RemapDir* remap = NewRemapDir();
  auto* clone = own(static_cast<Control*>(original->Clone(*remap)));
  EXPECT_EQ(clone, remap->FindMapping(original));
  EXPECT_EQ(clone, remap->CloneRef(original));
  remap->DeleteThis();
}

TEST_F(ControllerCopyTest, ACloneEvaluatesAlikeWithABlockOfItsOwnAndWatchesItself) {
  defineDispatch();
  Control* original = newController();
  setMatrix(*original, L"displayOffset", ScaleMatrix({2, 2, 2}));
  setMatrix(*original, L"cachedTM", TransMatrix({1, 2, 3}));
  block(*original).SetValue(param(*original, L"ownerToken"), 0, L"token");

  RemapDir* remap = NewRemapDir();
  auto* clone = own(static_cast<Control*>(remap->CloneRef(original)));
  remap->DeleteThis();

  EXPECT_EQ(original->ClassID(), clone->ClassID());
  EXPECT_TRUE(matricesNear(localValue(*original), localValue(*clone)));
  ASSERT_NE(&block(*original), &block(*clone));
  Interval valid = FOREVER;
  const MCHAR* token = nullptr;
  block(*clone).GetValue(param(*clone, L"ownerToken"), 0, token, valid);
  EXPECT_STREQ(L"token", token);
  setMatrix(*clone, L"cachedTM", Matrix3(1));
  EXPECT_TRUE(matricesNear(TransMatrix({1, 2, 3}), matrix(*original, L"cachedTM")));

  clone->MouseCycleStarted(0);
  ASSERT_EQ(1u, dispatchCalls.size());
  EXPECT_EQ(clone, dispatchCalls[0].controller);
}

TEST_F(ControllerCopyTest, ASavedSceneLoadsWithEveryParameterOfTheBlock) {
  INode* root = hostctl::createNode(L"root");
  INode* driven = newDrivenNode(L"driven", root);
  Control& controller = *driven->GetTMController();
  IParamBlock2& saved = block(controller);
  setMatrix(controller, L"displayOffset", RotateYMatrix(0.4f));
  setMatrix(controller, L"cachedTM", TransMatrix({7, 8, 9}));
  saved.SetValue(param(controller, L"guideFraction"), 0, 0.5f);
  saved.SetValue(param(controller, L"spineBlend"), 0, 0.75f);
  saved.SetValue(param(controller, L"slot"), 0, 3);
  saved.SetValue(param(controller, L"ownerToken"), 0, L"rig-7");
  saved.SetValue(param(controller, L"ownerRoot"), 0, root);
  const Matrix3 world = driven->GetNodeTM(0);

  hostctl::loadScene(hostctl::saveScene());

  INode* loaded = hostctl::findNode(L"driven");
  ASSERT_NE(nullptr, loaded);
  Control& loadedController = *loaded->GetTMController();
  EXPECT_EQ(legacyInputClassId, loadedController.ClassID());
  EXPECT_TRUE(matricesNear(world, loaded->GetNodeTM(0)));
  EXPECT_TRUE(matricesNear(RotateYMatrix(0.4f), matrix(loadedController, L"displayOffset")));
  EXPECT_TRUE(matricesNear(TransMatrix({7, 8, 9}), matrix(loadedController, L"cachedTM")));
  IParamBlock2& read = block(loadedController);
  Interval valid = FOREVER;
  float guideFraction = 0;
  float spineBlend = 0;
  int slot = 0;
  const MCHAR* ownerToken = nullptr;
  INode* ownerRoot = nullptr;
  read.GetValue(param(loadedController, L"guideFraction"), 0, guideFraction, valid);
  read.GetValue(param(loadedController, L"spineBlend"), 0, spineBlend, valid);
  read.GetValue(param(loadedController, L"slot"), 0, slot, valid);
  read.GetValue(param(loadedController, L"ownerToken"), 0, ownerToken, valid);
  read.GetValue(param(loadedController, L"ownerRoot"), 0, ownerRoot, valid);
  EXPECT_FLOAT_EQ(0.5f, guideFraction);
  EXPECT_FLOAT_EQ(0.75f, spineBlend);
  EXPECT_EQ(3, slot);
  EXPECT_STREQ(L"rig-7", ownerToken);
  EXPECT_EQ(hostctl::findNode(L"root"), ownerRoot);
}

}  // namespace
