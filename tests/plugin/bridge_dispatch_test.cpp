// The bridge's dispatch, reached from script by name with script values converted by type code.
#include <hostsdk/hostsdk.h>
#include <hostctl/script_calls.h>

#include <regex>
#include <string>
#include <vector>

#include "log_folder.h"
#include "plugin_fixture.h"

namespace {

constexpr const MCHAR* outOfRangeText = L"Argument index out of bounds, passed into a HostSDK::Array::operator[]";

class BridgeDispatchTest : public PluginTest {
 protected:
  // Calls an entry by id with a short argument list, as a host caller could.
  FPStatus invoke(FunctionID id, std::vector<FPValue> arguments = {}) {
    FPValue result;
    return hostctl::invokeById(bridge(), id, result, std::move(arguments));
  }

  LogFolder log;
};

TEST_F(BridgeDispatchTest, AFreshBridgeReadsItsInitialValues) {
  for (const MCHAR* name : {L"NativeShortcuts", L"NativeNavigation", L"NativeAccepted", L"COMArmed", L"WorldArmed",
                            L"CopyBlocked", L"COMCanceled", L"WorldCanceled", L"CompatGesture"}) {
    EXPECT_EQ(get(name), &false_value) << name;
  }
  for (const MCHAR* name : {L"PickToken", L"PickError", L"ShortcutError"}) {
    EXPECT_STREQ(get(name)->to_string(), L"") << name;
  }
  EXPECT_EQ(get(L"NativeCommand")->to_int(), 0);
  EXPECT_EQ(get(L"TrackBars")->to_int(), 0);
  EXPECT_EQ(get(L"ButtonParents")->to_int(), 0);
  EXPECT_EQ(get(L"CompatMask")->to_int(), 63);
  EXPECT_EQ(get(L"CompatTime")->to_int(), 0);
  for (const MCHAR* name : {L"ClientCount", L"FontCount", L"FontScopeDepth", L"FontPasses"}) {
    EXPECT_EQ(call(name)->to_int(), 0) << name;
  }
  EXPECT_EQ(call(L"FontQtDirty"), &false_value);
}

TEST_F(BridgeDispatchTest, BooleanPropertiesStoreWhetherTheArgumentIsNonZero) {
  for (const MCHAR* name : {L"NativeShortcuts", L"NativeNavigation", L"NativeAccepted", L"COMArmed", L"WorldArmed",
                            L"CopyBlocked", L"CompatGesture"}) {
    set(name, integer(7));
    EXPECT_EQ(get(name), &true_value) << name;
    set(name, integer(0));
    EXPECT_EQ(get(name), &false_value) << name;
  }
}

// The host receives a Boolean result as 0 or 1, whatever the field holds.
TEST_F(BridgeDispatchTest, BooleanResultsAreZeroOrOne) {
  for (int argument : {0, 7}) {
    FPValue value;
    value.Load(TYPE_INT, argument);
    FPValue ignored;
    ASSERT_EQ(FPS_OK, hostctl::invokeById(bridge(), 12, ignored, {value}));  // the NativeShortcuts setter
    FPValue result;
    ASSERT_EQ(FPS_OK, hostctl::invokeById(bridge(), 11, result, {}));
    EXPECT_EQ(TYPE_BOOL, result.type);
    EXPECT_EQ(argument != 0 ? 1 : 0, result.i) << argument;
  }
}

TEST_F(BridgeDispatchTest, CompatTimeIsStoredUnchanged) {
  set(L"CompatTime", integer(-160));
  EXPECT_EQ(get(L"CompatTime")->to_int(), -160);
}

TEST_F(BridgeDispatchTest, ReadOnlyPropertiesHaveNoSetter) {
  for (const MCHAR* name : {L"COMCanceled", L"WorldCanceled", L"NativeCommand", L"TrackBars", L"ButtonParents",
                            L"PickToken", L"PickError", L"ShortcutError", L"CompatMask"}) {
    EXPECT_THROW(set(name, integer(1)), HostScriptException) << name;
  }
  EXPECT_EQ(get(L"CompatMask")->to_int(), 63);
}

TEST_F(BridgeDispatchTest, ConstantsAnswerWhileStopped) {
  EXPECT_EQ(call(L"Year")->to_int(), 2027);
  EXPECT_EQ(call(L"NativeBuild")->to_int(), 138);
  EXPECT_EQ(call(L"SpineBatchVersion")->to_int(), 1);
  EXPECT_EQ(call(L"SpineBatchVersion")->to_int(), 1);
}

TEST_F(BridgeDispatchTest, SetCompatMaskKeepsTheSevenSwitchesAndLogsThem) {
  struct Case {
    int argument;
    int stored;
  };
  const Case cases[] = {{255, 127}, {-1, 127}, {0, 0}, {0x48, 0x48}, {63, 63}};
  for (const Case& c : cases) {
    call(L"SetCompatMask", {integer(c.argument)});
    EXPECT_EQ(get(L"CompatMask")->to_int(), c.stored) << c.argument;
  }
  const std::vector<std::string> lines = log.logLines();
  ASSERT_EQ(lines.size(), std::size(cases));
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_TRUE(std::regex_match(lines[i], std::regex("\\[[0-9]+\\] compat mask=" + std::to_string(cases[i].stored))))
        << lines[i];
  }
}

TEST_F(BridgeDispatchTest, UnknownIdsAreNoSuchFunctionAndChangeNothing) {
  for (FunctionID id : {FunctionID(53), FunctionID(-1), FunctionID(-32768), FunctionID(1000)}) {
    EXPECT_EQ(invoke(id, {}), FPS_NO_SUCH_FUNCTION) << id;
  }
  EXPECT_EQ(get(L"CompatMask")->to_int(), 63);
  EXPECT_FALSE(log.logExists());
}

TEST_F(BridgeDispatchTest, EntriesWithArgumentsRejectAShortListBeforeTheyRead) {
  struct Entry {
    FunctionID id;
    size_t required;
  };
  // Start, SetPickLocks, CapturePose, CommitPose, ApplyPoseEllipse, ClearPoseEllipse, ApplyLegacySlider,
  // BatchSpineUpdates, FontApply, StartClient, DisposeClient, SetCompatMask, then every property setter.
  const Entry entries[] = {{0, 1},  {3, 2},  {4, 4},  {5, 2},  {8, 1},  {9, 1},  {10, 2}, {31, 3}, {37, 1},
                           {43, 2}, {44, 1}, {47, 1}, {12, 1}, {14, 1}, {16, 1}, {18, 1}, {20, 1}, {22, 1},
                           {50, 1}, {52, 1}};
  for (const Entry& entry : entries) {
    for (size_t given = 0; given < entry.required; ++given) {
      std::vector<FPValue> arguments(given);
      for (FPValue& argument : arguments) argument.Load(TYPE_INT, 1);
      try {
        invoke(entry.id, std::move(arguments));
        ADD_FAILURE() << "id " << entry.id << " accepted " << given << " arguments";
      } catch (const HostSDK::Util::OutOfRangeException& error) {
        EXPECT_STREQ(error.GetMessage(), outOfRangeText) << "id " << entry.id;
      }
    }
  }
  EXPECT_EQ(get(L"CompatMask")->to_int(), 63);
  EXPECT_EQ(get(L"CompatTime")->to_int(), 0);
  EXPECT_EQ(get(L"NativeShortcuts"), &false_value);
  EXPECT_FALSE(log.logExists());
}

TEST_F(BridgeDispatchTest, EntriesWithoutArgumentsNeverRaiseTheOutOfRangeException) {
  for (FunctionID id : {FunctionID(6), FunctionID(32), FunctionID(38), FunctionID(40), FunctionID(41),
                        FunctionID(42), FunctionID(45), FunctionID(46), FunctionID(11), FunctionID(30),
                        FunctionID(48), FunctionID(49), FunctionID(51)}) {
    EXPECT_EQ(invoke(id, {}), FPS_OK) << id;
  }
}


}  // namespace
