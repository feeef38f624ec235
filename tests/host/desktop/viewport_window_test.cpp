// The host's viewports dragged as a user drags them: the press captures the mouse, every move with the
// left button down is a drag step that knows whether scene redraw was suspended, the release ends it.
#include <gtest/gtest.h>
#include <hostctl/host_windows.h>
#include <hostsdk/interface.h>
#include <win32_desktop.h>
#include <win32_input.h>

#include <vector>

#include "default_ui_fixture.h"

namespace {

using win32ctl::MouseButton;

struct Step {
  HWND viewport;
  LONG x;
  LONG y;
  bool sceneRedrawDisabled;
  bool operator==(const Step&) const = default;
};

std::vector<Step> recordedSteps() {
  std::vector<Step> steps;
  for (const hostctl::ViewportDragStep& step : hostctl::viewportDragSteps())
    steps.push_back({step.viewport, step.point.x, step.point.y, step.sceneRedrawDisabled});
  return steps;
}

class ViewportWindowTest : public DefaultUiTest {
 protected:
  void moveTo(HWND window, int x, int y) {
    win32ctl::mouseMove(screenPoint(window, x, y));
    win32ctl::pumpMessages();
  }
};

TEST_F(ViewportWindowTest, ADragRecordsItsStepsWithTheSceneRedrawStateOfEach) {
  const HWND viewport = ui.viewports[1];
  moveTo(viewport, 5, 5);  // no button down: no step
  win32ctl::mouseDown(MouseButton::Left, screenPoint(viewport, 10, 20));
  win32ctl::pumpMessages();
  EXPECT_EQ(viewport, GetCapture());

  moveTo(viewport, 30, 40);
  GetCOREInterface()->DisableSceneRedraw();
  moveTo(viewport, 50, 60);
  GetCOREInterface()->EnableSceneRedraw();
  moveTo(viewport, 70, 80);
  win32ctl::mouseUp(MouseButton::Left, screenPoint(viewport, 70, 80));
  win32ctl::pumpMessages();
  EXPECT_EQ(nullptr, GetCapture());
  moveTo(viewport, 90, 90);  // after the release: no step

  EXPECT_EQ((std::vector<Step>{{viewport, 30, 40, false}, {viewport, 50, 60, true}, {viewport, 70, 80, false}}),
            recordedSteps());
}

TEST_F(ViewportWindowTest, StepsOutsideTheCapturingViewportCarryNegativeClientPoints) {
  const HWND viewport = ui.viewports[3];  // the lower right quadrant: there is room above and left of it
  win32ctl::mouseDown(MouseButton::Left, screenPoint(viewport, 10, 10));
  win32ctl::pumpMessages();
  moveTo(viewport, -25, -40);
  win32ctl::mouseUp(MouseButton::Left, screenPoint(viewport, -25, -40));
  win32ctl::pumpMessages();
  EXPECT_EQ((std::vector<Step>{{viewport, -25, -40, false}}), recordedSteps());
}

TEST_F(ViewportWindowTest, AReleaseLeavesTheCaptureOfAnotherWindowAlone) {
  SetCapture(ui.trackBars[0]);
  SendMessageW(ui.viewports[0], WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
  EXPECT_EQ(ui.trackBars[0], GetCapture());
}

}  // namespace
