// Saving the scene and loading it again: the host's own controllers and plug-in controllers with blocks.
#include <hostctl/class_directory.h>
#include <hostctl/references.h>
#include <hostctl/scene_file.h>
#include <hostsdk/hostsdk.h>

#include <stdexcept>

#include "anim_testing.h"
#include "block_owner.h"

namespace {

class SceneFiles : public AnimTest {
 protected:
  void TearDown() override {
    hostctl::resetScene();  // the plug-in class goes with the test: no instance may outlive it
    AnimTest::TearDown();
  }

  OwnerDesc owner;
  SettingsDesc settings{&owner};
  hostctl::ClassDescRegistration registration{&owner};
};

TEST_F(SceneFiles, BringBackTheHierarchyAndTheHostsOwnControllers) {
  INode* root = hostctl::createNode(L"root");
  INode* arm = hostctl::createNode(L"arm", root);
  hostctl::createNode(L"bare", nullptr, nullptr);
  root->Move(0, Matrix3(1), {1, 2, 3});
  AnimateOn();
  arm->Rotate(160, Matrix3(1), AngAxis({0, 0, 1}, 0.5f));
  AnimateOff();
  const Matrix3 armAt80 = arm->GetNodeTM(80);
  const Matrix3 armAt160 = arm->GetNodeTM(160);

  const hostctl::SceneFile file = hostctl::saveScene();
  hostctl::resetScene();
  hostctl::loadScene(file);

  INode* loadedRoot = hostctl::findNode(L"root");
  INode* loadedArm = hostctl::findNode(L"arm");
  INode* loadedBare = hostctl::findNode(L"bare");
  ASSERT_TRUE(loadedRoot && loadedArm && loadedBare);
  EXPECT_EQ(3u, hostctl::allNodes().size());
  EXPECT_EQ(loadedRoot, loadedArm->GetParentNode());
  EXPECT_EQ(nullptr, loadedBare->GetTMController());
  EXPECT_TRUE(matricesNear(TransMatrix({1, 2, 3}), loadedRoot->GetNodeTM(0)));
  EXPECT_TRUE(matricesNear(armAt80, loadedArm->GetNodeTM(80)));
  EXPECT_TRUE(matricesNear(armAt160, loadedArm->GetNodeTM(160)));

  hostctl::loadScene(file);
  EXPECT_EQ(3u, hostctl::allNodes().size()) << "a load replaces the scene";
}

TEST_F(SceneFiles, MakePluginControllersForLoadingAndReadTheirBlocksBack) {
  INode* anchor = hostctl::createNode(L"anchor");
  auto* controller = static_cast<BlockOwner*>(static_cast<Control*>(owner.Create(FALSE)));
  INode* driven = hostctl::createNode(L"driven", nullptr, controller);
  IParamBlock2* block = controller->block();
  block->SetValue(weightParam, 0, 0.25f);
  block->SetValue(countParam, 0, 9);
  block->SetValue(labelParam, 0, L"saved");
  block->SetValue(placementParam, 0, TransMatrix({4, 5, 6}));
  block->SetValue(targetParam, 0, anchor);
  static_cast<void>(driven);

  const hostctl::SceneFile file = hostctl::saveScene();
  hostctl::loadScene(file);

  EXPECT_EQ((std::vector<BOOL>{FALSE, TRUE}), owner.createCalls);
  INode* loaded = hostctl::findNode(L"driven");
  ASSERT_NE(nullptr, loaded);
  auto* loadedController = dynamic_cast<BlockOwner*>(loaded->GetTMController());
  ASSERT_NE(nullptr, loadedController);
  IParamBlock2* loadedBlock = loadedController->block();
  ASSERT_NE(nullptr, loadedBlock);
  Interval valid = FOREVER;
  float weight = 0;
  int count = 0;
  const MCHAR* label = nullptr;
  INode* target = nullptr;
  loadedBlock->GetValue(weightParam, 0, weight, valid);
  loadedBlock->GetValue(countParam, 0, count, valid);
  loadedBlock->GetValue(labelParam, 0, label, valid);
  loadedBlock->GetValue(targetParam, 0, target, valid);
  EXPECT_FLOAT_EQ(0.25f, weight);
  EXPECT_EQ(9, count);
  EXPECT_STREQ(L"saved", label);
  EXPECT_EQ(hostctl::findNode(L"anchor"), target);
  EXPECT_TRUE(matricesNear(TransMatrix({4, 5, 6}), loaded->GetNodeTM(0)));
}

TEST_F(SceneFiles, ThatCannotBeLoadedLeaveTheSceneAsItWas) {
  hostctl::createNode(L"driven", nullptr, static_cast<Control*>(owner.Create(FALSE)));
  hostctl::createNode(L"kept");
  struct Case {
    const char* fault;
    void (*spoil)(hostctl::SavedController&);
  };
  const Case cases[] = {
      {"the class of a saved controller is not in the class directory",
       [](hostctl::SavedController& saved) { saved.classId = Class_ID(0xDEAD, 0xBEEF); }},
      {"the class of a saved controller has no such parameter block",
       [](hostctl::SavedController& saved) { saved.blocks[0].id = 99; }},
      {"a saved controller does not take its parameter block",
       [](hostctl::SavedController& saved) { saved.blocks[0].reference = 5; }},
  };
  const std::size_t alive = hostctl::liveAnimatableCount();
  for (const Case& c : cases) {
    hostctl::SceneFile file = hostctl::saveScene();
    c.spoil(*file.nodes[0].controller);
    try {
      hostctl::loadScene(file);
      ADD_FAILURE() << "loaded despite: " << c.fault;
    } catch (const std::runtime_error& error) {
      EXPECT_STREQ(c.fault, error.what());
    }
    EXPECT_EQ(2u, hostctl::allNodes().size()) << c.fault;
    EXPECT_EQ(alive, hostctl::liveAnimatableCount()) << "what was made for the load is deleted again: " << c.fault;
    EXPECT_NE(nullptr, hostctl::findNode(L"kept")) << c.fault;
  }
}

TEST_F(SceneFiles, RefuseToSaveAControllerReferenceThatIsNoBlock) {
  auto* controller = static_cast<BlockOwner*>(static_cast<Control*>(owner.Create(FALSE)));
  hostctl::createNode(L"driven", nullptr, controller);
  controller->ReplaceReference(0, new CountedTarget);
  EXPECT_THROW(hostctl::saveScene(), std::runtime_error);
}

}  // namespace
