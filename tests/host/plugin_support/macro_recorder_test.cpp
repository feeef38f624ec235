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
  recorder.Enable();
  EXPECT_TRUE(recorder.Enabled());
  recorder.Disable();
  recorder.Disable();
  recorder.Enable();
  EXPECT_FALSE(recorder.Enabled());
  recorder.Enable();
  EXPECT_TRUE(recorder.Enabled());
  EXPECT_EQ(
      (std::vector<MacroRecorderCall>{MacroRecorderCall::Enable, MacroRecorderCall::Disable, MacroRecorderCall::Disable,
                                      MacroRecorderCall::Enable, MacroRecorderCall::Enable}),
      hostctl::macroRecorderCalls());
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
