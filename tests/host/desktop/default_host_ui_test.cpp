// The default host user interface and the command mode the core interface reports.
#include <gtest/gtest.h>
#include <hostctl/default_host_ui.h>
#include <hostctl/host_control.h>
#include <hostctl/host_ui.h>
#include <hostsdk/hostsdk.h>

#include <memory>
#include <string>
#include <vector>

#include "default_ui_fixture.h"

namespace {

std::wstring classOf(HWND window) {
  wchar_t name[200]{};
  GetClassNameW(window, name, 200);
  return name;
}

bool overlap(HWND first, HWND second) {
  RECT a{};
  RECT b{};
  GetWindowRect(first, &a);
  GetWindowRect(second, &b);
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

using DefaultHostUiTest = DefaultUiTest;

// Windows and animatables are numbered apart, so that code taking one handle for the other finds nothing.
TEST_F(DefaultHostUiTest, NoWindowHandleIsAnAnimatableHandleAndNoAnimatableHandleAWindow) {
  std::vector<std::unique_ptr<Animatable>> animatables;
  for (int count = 0; count < 256; ++count) animatables.push_back(std::make_unique<Animatable>());
  std::vector<HWND> windows{GetDesktopWindow(), ui.main};
  EnumChildWindows(
      ui.main,
      [](HWND child, LPARAM list) {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&windows));
  ASSERT_GT(windows.size(), 10u);
  for (HWND window : windows) {
    EXPECT_EQ(nullptr, Animatable::GetAnimByHandle(reinterpret_cast<AnimHandle>(window))) << window;
  }
  for (const auto& animatable : animatables) {
    const AnimHandle handle = Animatable::GetHandleByAnim(animatable.get());
    EXPECT_FALSE(IsWindow(reinterpret_cast<HWND>(handle))) << handle;
  }
}

TEST_F(DefaultHostUiTest, TheCommandPanelHoldsTheTextWindowsBesideTheButtonWithoutOverlaps) {
  const std::vector<std::pair<HWND, std::wstring>> windows{{ui.commandButton, L"Button"},
                                                           {ui.presetEdit, hostctl::custEditClass},
                                                           {ui.richEdit, L"RichEdit20W"},
                                                           {ui.scintilla, L"Scintilla"}};
  for (const auto& [window, className] : windows) {
    ASSERT_TRUE(IsWindow(window)) << className;
    EXPECT_EQ(className, classOf(window));
    EXPECT_EQ(ui.commandPanel, GetParent(window)) << className;
    EXPECT_TRUE(IsWindowVisible(window)) << className;
  }
  for (size_t first = 0; first < windows.size(); ++first) {
    for (size_t second = first + 1; second < windows.size(); ++second) {
      EXPECT_FALSE(overlap(windows[first].first, windows[second].first))
          << windows[first].second << " and " << windows[second].second;
    }
  }
}

// The panels tile the main window edge to edge, without overlaps: the viewports in quadrants of the
// viewport panel, the track bars below it, the command panel to its right.
TEST_F(DefaultHostUiTest, EachPointOfTheLayoutBelongsToOneWindow) {
  struct Case {
    HWND parent;
    POINT point;
    HWND expected;
  };
  const Case cases[] = {{ui.main, {0, 0}, ui.viewPanel},         {ui.main, {799, 599}, ui.viewPanel},
                        {ui.main, {800, 0}, ui.commandPanel},    {ui.main, {900, 599}, ui.commandPanel},
                        {ui.main, {0, 600}, ui.trackBars[0]},    {ui.main, {799, 639}, ui.trackBars[0]},
                        {ui.main, {0, 640}, ui.trackBars[1]},    {ui.main, {799, 679}, ui.trackBars[1]},
                        {ui.main, {800, 600}, ui.main},          {ui.main, {0, 680}, ui.main},
                        {ui.viewPanel, {399, 299}, ui.viewports[0]}, {ui.viewPanel, {400, 0}, ui.viewports[1]},
                        {ui.viewPanel, {0, 300}, ui.viewports[2]},   {ui.viewPanel, {400, 300}, ui.viewports[3]}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.expected, ChildWindowFromPoint(c.parent, c.point)) << c.point.x << ", " << c.point.y;
  }
  ASSERT_EQ(4u, ui.viewports.size());
  EXPECT_EQ(nullptr, GetWindow(ui.viewports[3], GW_HWNDNEXT)) << "the viewport panel holds the four alone";
}

TEST_F(DefaultHostUiTest, TheCommandModeIsWhatTheControlSetsUntilTheHostIsReset) {
  Interface* host = GetCOREInterface();
  EXPECT_EQ(nullptr, host->GetCommandMode());
  for (int classNumber : {1, 17, 19, 4}) {
    hostctl::setCommandMode(classNumber);
    ASSERT_NE(nullptr, host->GetCommandMode());
    EXPECT_EQ(classNumber, host->GetCommandMode()->Class());
  }
  hostctl::clearCommandMode();
  EXPECT_EQ(nullptr, host->GetCommandMode());

  hostctl::setCommandMode(17);
  hostctl::resetHost();
  EXPECT_EQ(nullptr, host->GetCommandMode());
}

}  // namespace
