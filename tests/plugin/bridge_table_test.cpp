// The bridge's published table, read back from the host's descriptor field by field.
#include <hostsdk/hostsdk.h>

#include <string>
#include <vector>

#include "plugin_fixture.h"

namespace {

struct Argument {
  std::wstring name;
  ParamType2 type;
};

struct Function {
  FunctionID id;
  std::wstring name;
  ParamType2 result;
  std::vector<Argument> arguments;
};

struct Property {
  std::wstring name;
  ParamType2 type;
  FunctionID getter;
  FunctionID setter;
};

const std::vector<Function> functions = {
    {0, L"Start", TYPE_BOOL, {{L"main", TYPE_HWND}}},
    {1, L"Dispose", TYPE_VOID, {}},
    {2, L"Post", TYPE_VOID, {}},
    {3, L"SetPickLocks", TYPE_VOID, {{L"token", TYPE_STRING}, {L"handles", TYPE_STRING}}},
    {4, L"CapturePose", TYPE_VALUE,
     {{L"root", TYPE_STRING}, {L"chosen", TYPE_STRING}, {L"time", TYPE_INT}, {L"legs", TYPE_BOOL}}},
    {5, L"CommitPose", TYPE_VOID, {{L"pose", TYPE_VALUE}, {L"mask", TYPE_INT}}},
    {6, L"Year", TYPE_INT, {}},
    {7, L"RefreshTrackBars", TYPE_VOID, {}},
    {8, L"ApplyPoseEllipse", TYPE_BOOL, {{L"hwnd", TYPE_HWND}}},
    {9, L"ClearPoseEllipse", TYPE_BOOL, {{L"hwnd", TYPE_HWND}}},
    {10, L"ApplyLegacySlider", TYPE_BOOL, {{L"hwnd", TYPE_HWND}, {L"anchor", TYPE_HWND}}},
    {31, L"BatchSpineUpdates", TYPE_VALUE, {{L"root", TYPE_VALUE}, {L"fn", TYPE_VALUE}, {L"rotations", TYPE_VALUE}}},
    {32, L"SpineBatchVersion", TYPE_INT, {}},
    {33, L"FontStart", TYPE_BOOL, {}},
    {34, L"FontStop", TYPE_BOOL, {}},
    {35, L"FontBeginScope", TYPE_VOID, {}},
    {36, L"FontEndScope", TYPE_VOID, {}},
    {37, L"FontApply", TYPE_BOOL, {{L"hwnd", TYPE_HWND}}},
    {38, L"FontQtDirty", TYPE_BOOL, {}},
    {39, L"FontQtHandles", TYPE_VALUE, {}},
    {40, L"FontCount", TYPE_INT, {}},
    {41, L"FontPasses", TYPE_INT, {}},
    {42, L"FontScopeDepth", TYPE_INT, {}},
    {43, L"StartClient", TYPE_BOOL, {{L"main", TYPE_HWND}, {L"client", TYPE_STRING}}},
    {44, L"DisposeClient", TYPE_VOID, {{L"client", TYPE_STRING}}},
    {45, L"ClientCount", TYPE_INT, {}},
    {46, L"NativeBuild", TYPE_INT, {}},
    {47, L"SetCompatMask", TYPE_VOID, {{L"mask", TYPE_INT}}},
};

const std::vector<Property> properties = {
    {L"NativeShortcuts", TYPE_BOOL, 11, 12}, {L"NativeNavigation", TYPE_BOOL, 13, 14},
    {L"NativeAccepted", TYPE_BOOL, 15, 16},  {L"COMArmed", TYPE_BOOL, 17, 18},
    {L"WorldArmed", TYPE_BOOL, 19, 20},      {L"CopyBlocked", TYPE_BOOL, 21, 22},
    {L"COMCanceled", TYPE_BOOL, 23, -1},     {L"WorldCanceled", TYPE_BOOL, 24, -1},
    {L"NativeCommand", TYPE_INT, 25, -1},    {L"TrackBars", TYPE_INT, 26, -1},
    {L"ButtonParents", TYPE_INT, 27, -1},    {L"PickToken", TYPE_STRING, 28, -1},
    {L"PickError", TYPE_STRING, 29, -1},     {L"ShortcutError", TYPE_STRING, 30, -1},
    {L"CompatMask", TYPE_INT, 48, -1},       {L"CompatTime", TYPE_INT, 49, 50},
    {L"CompatGesture", TYPE_BOOL, 51, 52},
};

using BridgeTableTest = PluginTest;

TEST_F(BridgeTableTest, IdentityOfTheInterface) {
  FPInterfaceDesc& desc = *bridge()->GetDesc();
  EXPECT_EQ(desc.GetID(), Interface_ID(0x5A3D7E19, 0x5E113006));
  EXPECT_STREQ(desc.internal_name.data(), L"VLXRNativeBridge");
  EXPECT_EQ(desc.description, 0);
  EXPECT_EQ(desc.cd, nullptr);
  EXPECT_EQ(desc.flags, FP_CORE);
  EXPECT_EQ(bridge()->LifetimeControl(), FPInterface::noRelease);
}

TEST_F(BridgeTableTest, FunctionsInTableOrder) {
  FPInterfaceDesc& desc = *bridge()->GetDesc();
  ASSERT_EQ(desc.functions.length(), functions.size());
  for (size_t i = 0; i < functions.size(); ++i) {
    const FPFunctionDef& actual = *desc.functions[i];
    const Function& expected = functions[i];
    SCOPED_TRACE(expected.name);
    EXPECT_EQ(actual.ID, expected.id);
    EXPECT_STREQ(actual.internal_name.data(), expected.name.c_str());
    EXPECT_EQ(actual.description, 0);
    EXPECT_EQ(actual.result_type, expected.result);
    EXPECT_EQ(actual.flags, 0);
    ASSERT_EQ(actual.params.length(), expected.arguments.size());
    for (size_t k = 0; k < expected.arguments.size(); ++k) {
      EXPECT_STREQ(actual.params[k]->internal_name.data(), expected.arguments[k].name.c_str());
      EXPECT_EQ(actual.params[k]->description, 0);
      EXPECT_EQ(actual.params[k]->type, expected.arguments[k].type);
    }
  }
}

TEST_F(BridgeTableTest, PropertiesInTableOrder) {
  FPInterfaceDesc& desc = *bridge()->GetDesc();
  ASSERT_EQ(desc.props.length(), properties.size());
  for (size_t i = 0; i < properties.size(); ++i) {
    const FPPropDef& actual = *desc.props[i];
    const Property& expected = properties[i];
    SCOPED_TRACE(expected.name);
    EXPECT_STREQ(actual.internal_name.data(), expected.name.c_str());
    EXPECT_EQ(actual.prop_type, expected.type);
    EXPECT_EQ(actual.getter_ID, expected.getter);
    EXPECT_EQ(actual.setter_ID, expected.setter);
    EXPECT_EQ(actual.description, 0);
  }
}

}  // namespace
