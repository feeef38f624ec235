// The dispatch window and the redraw suspension of a bound bridge of the test's own: notifications are
// posted here directly, so that every code and flag combination is reached without the input behind it;
// and the bridge's records of the windows it tracks.
#include <hostctl/default_host_ui.h>
#include <hostctl/host_control.h>
#include <hostctl/host_ui.h>

#include <algorithm>
#include <optional>
#include <ostream>

#include "observation_testing.h"
#include "own_bridge_testing.h"
#include "bridge/bridge_binding.h"
#include "bridge/dispatch_window.h"
#include "bridge/native_bridge.h"

namespace {

class DispatchWindowTest : public OwnBridgeTest {
 protected:
  void SetUp() override {
    OwnBridgeTest::SetUp();
    bind();
  }

  void postAndPump(WPARAM code) {
    PostMessageW(bridge->dispatchWindow, dispatchMessage, code, 0);
    pumpMessages();
  }

  // A COM completion that holds the host's scene redraw suspended, as the end of an armed COM drag leaves it.
  void suspendRedrawForCompletion() {
    GetCOREInterface()->DisableSceneRedraw();
    bridge->comRedrawSuspended = true;
    bridge->comArmed = true;
    bridge->comCompletionPosted = true;
  }
};

TEST_F(DispatchWindowTest, EachCodeClearsItsFlagsAndRaisesItsEvent) {
  bridge->worldCompletionPosted = true;
  bridge->worldArmed = true;
  postAndPump(worldCompletionNotification);
  EXPECT_FALSE(bridge->worldCompletionPosted);
  EXPECT_FALSE(bridge->worldArmed);

  bridge->comCompletionPosted = true;
  bridge->comArmed = true;
  postAndPump(comCompletionNotification);
  EXPECT_FALSE(bridge->comCompletionPosted);
  EXPECT_FALSE(bridge->comArmed);

  bridge->trackEditPosted = true;
  postAndPump(trackEditNotification);
  EXPECT_FALSE(bridge->trackEditPosted);

  bridge->notificationPosted = true;
  postAndPump(errorNotification);
  EXPECT_FALSE(bridge->notificationPosted);

  postAndPump(5);
  EXPECT_EQ((std::vector<int>{9, 3, 10, 6}), events) << "code 5 is swallowed";
}

// A message-only window of the process's main module: no top-level window of the process (which the font
// passes would visit), and its class unregisters under the main module's instance once no window uses it; a
// binding afterwards registers it again. The dispatch message answers 0.
TEST_F(DispatchWindowTest, TheDispatchWindowIsAMessageOnlyWindowOfTheMainModule) {
  const HWND dispatch = bridge->dispatchWindow;
  std::vector<HWND> topLevel;
  EnumWindows(
      [](HWND window, LPARAM list) {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&topLevel));
  EXPECT_EQ(topLevel.end(), std::find(topLevel.begin(), topLevel.end(), dispatch));
  EXPECT_NE(GetDesktopWindow(), GetAncestor(dispatch, GA_PARENT));
  EXPECT_EQ(reinterpret_cast<LONG_PTR>(GetModuleHandleW(nullptr)), GetWindowLongPtrW(dispatch, GWLP_HINSTANCE));
  bridge->notificationPosted = true;
  EXPECT_EQ(0, SendMessageW(dispatch, dispatchMessage, errorNotification, 0));
  EXPECT_EQ(std::vector<int>{6}, events);

  teardownBridge(*bridge);
  EXPECT_TRUE(UnregisterClassW(L"VLXRNativeBridgeDispatchR6", GetModuleHandleW(nullptr)));
  bindBridge(*bridge, ui.main);
  EXPECT_TRUE(IsWindow(bridge->dispatchWindow));
}

TEST_F(DispatchWindowTest, AStoppedBridgeLeavesTheMessageToTheDefaultProcedure) {
  bridge->notificationPosted = true;
  bridge->stopped = true;
  SendMessageW(bridge->dispatchWindow, dispatchMessage, errorNotification, 0);
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(bridge->notificationPosted);
  bridge->stopped = false;
}

struct RedrawCase {
  const char* name;
  int compatMask;
  bool sceneRedrawDisabled;
  bool stopDuringEvent;
  std::vector<hostctl::ViewRedraw> expected;
};

// The case by its name, for the test list (not its bytes, which hold addresses).
void PrintTo(const RedrawCase& redraw, std::ostream* out) { *out << redraw.name; }

class CompletionRedrawTest : public DispatchWindowTest, public ::testing::WithParamInterface<RedrawCase> {};

TEST_P(CompletionRedrawTest, RedrawsAsBitsFourAndFiveSay) {
  const RedrawCase& redraw = GetParam();
  hostctl::setCurrentTime(25);
  bridge->compatTime = 40;
  bridge->compatMask = redraw.compatMask;
  std::optional<RedrawSuspendedElsewhere> elsewhere;
  if (redraw.sceneRedrawDisabled) elsewhere.emplace();
  if (redraw.stopDuringEvent) onEvent = [this](int) { teardownBridge(*bridge); };
  bridge->comCompletionPosted = true;
  postAndPump(comCompletionNotification);
  EXPECT_EQ(std::vector<int>{3}, events);
  EXPECT_EQ(redraw.expected, hostctl::viewRedraws());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CompletionRedrawTest,
    ::testing::Values(RedrawCase{"BitFourWinsWithTheCurrentTime", 0x30, false, false, {{25, 2, nullptr}}},
                      RedrawCase{"BitFourNotWhileSceneRedrawIsDisabled", 0x10, true, false, {}},
                      RedrawCase{"BitFourNotOnceTheEventStoppedTheBridge", 0x10, false, true, {}},
                      RedrawCase{"BitFiveWithCompatTime", 0x20, false, false, {{40, 2, nullptr}}},
                      RedrawCase{"BitFiveNotOnceTheEventStoppedTheBridge", 0x20, false, true, {}},
                      RedrawCase{"NeitherBitNoRedraw", 0x0F, false, false, {}}),
    [](const ::testing::TestParamInfo<RedrawCase>& test) { return std::string(test.param.name); });

TEST_F(DispatchWindowTest, TheCompletionResumesRedrawEvenWhenTheScriptClearedBitTwo) {
  suspendRedrawForCompletion();
  onEvent = [this](int) { bridge->compatMask = 0; };
  postAndPump(comCompletionNotification);
  EXPECT_EQ(0, hostctl::sceneRedrawDisableDepth());
  EXPECT_FALSE(bridge->comRedrawSuspended);
}

TEST_F(DispatchWindowTest, ResetAndTeardownResumeASuspensionWhateverTheMask) {
  suspendRedrawForCompletion();
  bridge->compatMask = 0;
  resetBridge(*bridge);
  EXPECT_EQ(0, hostctl::sceneRedrawDisableDepth());

  suspendRedrawForCompletion();
  teardownBridge(*bridge);
  EXPECT_EQ(0, hostctl::sceneRedrawDisableDepth());
  EXPECT_FALSE(bridge->comRedrawSuspended);
}

// A tracked window whose own WM_NCDESTROY processing fails is forgotten all the same: no record is left
// with the handle of a window that is gone.
TEST_F(DispatchWindowTest, ATrackedWindowWhoseDestructionFailsIsStillForgotten) {
  const HWND trackBar = ui.trackBars[1];
  const FailingProcessing failing(trackBar, WM_NCDESTROY);
  bindBridge(*bridge, ui.main);  // subclassed again, after the failing procedure
  const size_t tracked = bridge->trackedWindows.size();
  DestroyWindow(trackBar);
  EXPECT_EQ(tracked - 1, bridge->trackedWindows.size());
  for (const TrackedWindow& record : bridge->trackedWindows) EXPECT_NE(trackBar, record.window);
  EXPECT_EQ(bridge->pickError, L"C++ window observation failed");
}

TEST_F(DispatchWindowTest, ABoundBridgeDestroyedLeavesNothingPointingAtIt) {
  bridge.reset();
  EXPECT_EQ(nullptr, runningBridge.load());
  // The hook and the subclass procedure would read the freed bridge here.
  for (HWND trackBar : ui.trackBars) {
    SendMessageW(trackBar, WM_MOUSEMOVE, MK_LBUTTON, 0);
    PostMessageW(trackBar, WM_TIMER, 1, 0);
  }
  PostMessageW(ui.main, WM_PAINT, 0, 0);
  pumpMessages();
  EXPECT_EQ(nullptr, runningBridge.load());
}

}  // namespace
