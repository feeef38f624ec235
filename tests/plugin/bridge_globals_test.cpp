// The script globals "VLXRNativeBridge" and "VLXRNativeBridgeInterface".
#include <hostsdk/hostsdk.h>
#include <hostctl/host_control.h>

#include "plugin_fixture.h"

namespace {

const Interface_ID bridgeId(0x5A3D7E19, 0x5E113006);

FPInterface* wrapped(Value* value) {
  return value && value->is_kind_of(&FPInterfaceValue_class) ? static_cast<FPInterfaceValue*>(value)->interface()
                                                              : nullptr;
}

using BridgeGlobalsTest = PluginTest;

TEST_F(BridgeGlobalsTest, EveryReadGivesANewValueWrappingTheOneBridge) {
  Value* first = keep(hostctl::readGlobal(L"VLXRNativeBridge"));
  Value* second = keep(hostctl::readGlobal(L"VLXRNativeBridge"));
  Value* other = keep(hostctl::readGlobal(L"VLXRNativeBridgeInterface"));
  EXPECT_NE(first, second);
  ASSERT_NE(wrapped(first), nullptr);
  EXPECT_EQ(wrapped(first), wrapped(second));
  EXPECT_EQ(wrapped(other), wrapped(first));
  EXPECT_EQ(wrapped(first), GetCOREInterface(bridgeId));
  EXPECT_STREQ(wrapped(first)->GetDesc()->internal_name.data(), L"VLXRNativeBridge");
}

TEST_F(BridgeGlobalsTest, TheGlobalsAreReadOnly) {
  EXPECT_THROW(hostctl::setGlobal(L"VLXRNativeBridge", Integer::intern(1)), HostScriptException);
  EXPECT_NE(wrapped(hostctl::readGlobal(L"VLXRNativeBridge")), nullptr);
}

TEST_F(BridgeGlobalsTest, AnInterfaceTheHostLostIsRegisteredAgainAtTheNextRead) {
  FPInterface* registered = GetCOREInterface(bridgeId);
  hostctl::unregisterCoreInterface(bridgeId);
  ASSERT_EQ(GetCOREInterface(bridgeId), nullptr);

  EXPECT_EQ(wrapped(hostctl::readGlobal(L"VLXRNativeBridgeInterface")), registered);
  EXPECT_EQ(GetCOREInterface(bridgeId), registered);
}

TEST_F(BridgeGlobalsTest, WithNoInterfaceToBeFoundOrRegisteredTheGlobalsAreUndefined) {
  FPInterface* registered = GetCOREInterface(bridgeId);
  hostctl::unregisterCoreInterface(bridgeId);
  hostctl::refuseCoreInterfaceRegistrations(true);
  EXPECT_EQ(hostctl::readGlobal(L"VLXRNativeBridge"), &undefined);
  EXPECT_EQ(hostctl::readGlobal(L"VLXRNativeBridgeInterface"), &undefined);

  hostctl::refuseCoreInterfaceRegistrations(false);
  EXPECT_EQ(wrapped(hostctl::readGlobal(L"VLXRNativeBridge")), registered);
}

// Another interface published under the bridge's identifier before the module initialises.
class Impostor : public FPStaticInterface {
 public:
  Impostor() { LoadDescriptor(Interface_ID(0x5A3D7E19, 0x5E113006), L"Impostor", 0, nullptr, FP_CORE, fp_end); }
};

TEST(BridgeIdentifierTaken, TheGlobalsGiveTheInterfaceThatHoldsIt) {
  hostctl::resetHost();
  init_HostScript();
  Impostor impostor;
  RegisterCOREInterface(&impostor);
  {
    hostctl::PluginModule module(pluginPath());
    EXPECT_EQ(GetCOREInterface(bridgeId), &impostor);
    EXPECT_EQ(wrapped(hostctl::readGlobal(L"VLXRNativeBridge")), &impostor);
    EXPECT_EQ(wrapped(hostctl::readGlobal(L"VLXRNativeBridgeInterface")), &impostor);
  }
  hostctl::resetHost();
}

}  // namespace
