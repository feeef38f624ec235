// The core interface and its macro recorder.
#include <hostctl/host_control.h>
#include <hostctl/macro_recorder_control.h>
#include <hostsdk/hostsdk.h>

#include "host_fixture.h"

namespace {

using hostctl::MacroRecorderCall;
using MacroRecorderTest = HostTest;

TEST_F(MacroRecorderTest, TheCoreInterfaceOffersOneRecorderForTheWholeProcess) {
  ASSERT_NE(nullptr, GetCOREInterface());
  EXPECT_EQ(GetCOREInterface(), GetCOREInterface());
  MacroRecorder* recorder = GetCOREInterface()->GetMacroRecorder();
  ASSERT_NE(nullptr, recorder);
  EXPECT_TRUE(recorder->Enabled());
}

TEST_F(MacroRecorderTest, DisableAndEnableNestAndAreRecorded) {
  MacroRecorder& recorder = *GetCOREInterface()->GetMacroRecorder();
  recorder.Disable();
  recorder.Disable();
  recorder.Enable();
  EXPECT_FALSE(recorder.Enabled());
  EXPECT_EQ(1, hostctl::macroRecorderDisableDepth());
  recorder.Enable();
  EXPECT_TRUE(recorder.Enabled());
  EXPECT_EQ(0, hostctl::macroRecorderDisableDepth());
  EXPECT_EQ((std::vector<MacroRecorderCall>{MacroRecorderCall::Disable, MacroRecorderCall::Disable,
                                            MacroRecorderCall::Enable, MacroRecorderCall::Enable}),
            hostctl::macroRecorderCalls());
}

// An unbalanced Enable is not forgiven: the depth goes below zero and the next Disable only pays it back.
TEST_F(MacroRecorderTest, AnEnableWithoutItsDisableTakesTheDepthBelowZero) {
  MacroRecorder& recorder = *GetCOREInterface()->GetMacroRecorder();
  recorder.Enable();
  EXPECT_EQ(-1, hostctl::macroRecorderDisableDepth());
  EXPECT_TRUE(recorder.Enabled());
  recorder.Disable();
  EXPECT_EQ(0, hostctl::macroRecorderDisableDepth());
  EXPECT_TRUE(recorder.Enabled()) << "the Disable only made up for the extra Enable";
  hostctl::resetHost();
  EXPECT_EQ(0, hostctl::macroRecorderDisableDepth());
}

TEST_F(MacroRecorderTest, CanBeRemovedUntilTheHostIsReset) {
  GetCOREInterface()->GetMacroRecorder()->Disable();
  hostctl::removeMacroRecorder();
  EXPECT_EQ(nullptr, GetCOREInterface()->GetMacroRecorder());
  hostctl::resetHost();
  MacroRecorder* recorder = GetCOREInterface()->GetMacroRecorder();
  ASSERT_NE(nullptr, recorder);
  EXPECT_TRUE(recorder->Enabled());
  EXPECT_TRUE(hostctl::macroRecorderCalls().empty());
}

}  // namespace
