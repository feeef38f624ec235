// A host reset forgets what the host's windows saw and the viewport settings of the control API.
#include <gtest/gtest.h>
#include <hostctl/host_control.h>
#include <hostctl/host_ui.h>
#include <hostctl/host_windows.h>
#include <hostctl/scene.h>
#include <hostsdk/interface.h>
#include <win32_desktop.h>
#include <win32_input.h>

#include "default_ui_fixture.h"

namespace {

using HostWindowsResetTest = DefaultUiTest;

TEST_F(HostWindowsResetTest, AHostResetForgetsActivityDragStepsHitAreasAndFailures) {
  Interface& host = *GetCOREInterface();
  const HWND viewport = ui.viewports[0];
  win32ctl::mouseClick(win32ctl::MouseButton::Left, screenPoint(ui.trackBars[0], 10, 10));
  win32ctl::mouseDown(win32ctl::MouseButton::Left, screenPoint(viewport, 10, 10));
  win32ctl::mouseMove(screenPoint(viewport, 20, 20));
  win32ctl::mouseUp(win32ctl::MouseButton::Left, screenPoint(viewport, 20, 20));
  win32ctl::pumpMessages();
  ASSERT_EQ(1, hostctl::trackBarActivity(ui.trackBars[0]).presses);
  ASSERT_EQ(1u, hostctl::viewportDragSteps().size());
  hostctl::setSelectionHitArea(viewport, RECT{0, 0, 50, 50});
  hostctl::failViewportQueries(true);

  hostctl::resetHost();

  const hostctl::TrackBarActivity activity = hostctl::trackBarActivity(ui.trackBars[0]);
  EXPECT_EQ(0, activity.presses + activity.releases + activity.edits + activity.paints);
  EXPECT_TRUE(hostctl::viewportDragSteps().empty());
  ASSERT_NO_THROW(host.GetViewExp(viewport));
  hostctl::setSelection({hostctl::createNode(L"Node")});
  EXPECT_FALSE(host.HitTestSelection({10, 10}, host.GetViewExp(viewport), HIT_SELECTION)) << "no hit area";
}

}  // namespace
