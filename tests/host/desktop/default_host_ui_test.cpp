// The default host user interface and the command mode the core interface reports.
#include <gtest/gtest.h>
#include <hostctl/default_host_ui.h>
#include <hostctl/host_control.h>
#include <hostctl/host_ui.h>
#include <hostsdk/hostsdk.h>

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
