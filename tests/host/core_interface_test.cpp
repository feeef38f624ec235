// The core-interface registry (first registration wins, a lost interface is gone) and the core interface's
// scene-redraw suspension count.
#include <hostsdk/hostsdk.h>
#include <hostctl/host_control.h>
#include <hostctl/host_ui.h>

#include "host_fixture.h"

namespace {

class Published : public FPStaticInterface {
 public:
  Published(Interface_ID id, const MCHAR* name) { LoadDescriptor(id, name, 0, nullptr, FP_CORE, fp_end); }
};

const Interface_ID firstId(0x1234, 0x5678);
const Interface_ID secondId(0x1234, 0x5679);

using CoreInterfaceTest = HostTest;

TEST_F(CoreInterfaceTest, RegisteredInterfacesAreFoundByTheirId) {
  Published first(firstId, L"First");
  Published second(secondId, L"Second");
  EXPECT_EQ(GetCOREInterface(firstId), nullptr);
  RegisterCOREInterface(&first);
  RegisterCOREInterface(&second);
  EXPECT_EQ(GetCOREInterface(firstId), &first);
  EXPECT_EQ(GetCOREInterface(secondId), &second);
  EXPECT_EQ(GetCOREInterface(Interface_ID(0x5678, 0x1234)), nullptr);
}

TEST_F(CoreInterfaceTest, TheFirstRegistrationUnderAnIdWins) {
  Published original(firstId, L"Original");
  Published impostor(firstId, L"Impostor");
  RegisterCOREInterface(&original);
  RegisterCOREInterface(&impostor);
  RegisterCOREInterface(nullptr);
  EXPECT_EQ(GetCOREInterface(firstId), &original);
}

TEST_F(CoreInterfaceTest, ALostInterfaceIsGoneUntilRegisteredAgain) {
  Published first(firstId, L"First");
  Published second(secondId, L"Second");
  RegisterCOREInterface(&first);
  RegisterCOREInterface(&second);
  hostctl::unregisterCoreInterface(firstId);
  EXPECT_EQ(GetCOREInterface(firstId), nullptr);
  EXPECT_EQ(GetCOREInterface(secondId), &second);
  hostctl::unregisterCoreInterface(firstId);

  Published replacement(firstId, L"Replacement");
  RegisterCOREInterface(&replacement);
  EXPECT_EQ(GetCOREInterface(firstId), &replacement);
}

TEST_F(CoreInterfaceTest, AResetForgetsEveryInterface) {
  Published first(firstId, L"First");
  RegisterCOREInterface(&first);
  hostctl::resetHost();
  EXPECT_EQ(GetCOREInterface(firstId), nullptr);
}

TEST_F(CoreInterfaceTest, SceneRedrawSuspensionsNestAndAnUnbalancedEnableGoesBelowZero) {
  Interface& host = *GetCOREInterface();
  host.DisableSceneRedraw();
  host.DisableSceneRedraw();
  host.EnableSceneRedraw();
  EXPECT_EQ(1, hostctl::sceneRedrawDisableDepth());
  EXPECT_NE(0, host.IsSceneRedrawDisabled());
  host.EnableSceneRedraw();
  EXPECT_EQ(0, host.IsSceneRedrawDisabled());

  host.EnableSceneRedraw();
  EXPECT_EQ(-1, hostctl::sceneRedrawDisableDepth());
  host.DisableSceneRedraw();
  EXPECT_EQ(0, host.IsSceneRedrawDisabled()) << "the suspension only made up for the extra enable";
  hostctl::resetHost();
  EXPECT_EQ(0, hostctl::sceneRedrawDisableDepth());
}

}  // namespace
