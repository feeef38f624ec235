// The views after a whole wrapped COM drag when bit 4 cannot redraw (scene redraw disabled elsewhere) and
// bit 5 is set: each frame redraws at CompatTime instead, the completion does not redraw at all.
#include <hostctl/host_ui.h>
#include <hostctl/host_windows.h>

#include "observation_testing.h"

namespace {

constexpr int pressEvent = 1;
constexpr int completionEvent = 3;

class ComRedrawTest : public ObservationTest {
 protected:
  void SetUp() override {
    ObservationTest::SetUp();
    answer = [this](int code) {
      if (code == pressEvent) set(L"COMArmed", boolean(true));
    };
  }
};

TEST_F(ComRedrawTest, WithBitFourBlockedOnlyTheFramesRedrawAtCompatTime) {
  const HWND viewport = ui.viewports[0];
  hostctl::setCurrentTime(25);
  set(L"CompatTime", integer(40));
  call(L"SetCompatMask", {integer(0x34)});
  const RedrawSuspendedElsewhere elsewhere;

  press(screenPoint(viewport, 10, 100));
  moveTo(screenPoint(viewport, 30, 100));
  moveTo(screenPoint(viewport, 50, 100));
  releaseHere();

  ASSERT_FALSE(events.empty());
  EXPECT_EQ(completionEvent, events.back());
  EXPECT_EQ(std::vector<hostctl::ViewRedraw>(2, hostctl::ViewRedraw{40, REDRAW_INTERACTIVE, nullptr}),
            hostctl::viewRedraws())
      << "one redraw per wrapped frame, none after the completion";
  EXPECT_EQ(1, hostctl::sceneRedrawDisableDepth()) << "only the suspension made elsewhere is left";
}

}  // namespace
