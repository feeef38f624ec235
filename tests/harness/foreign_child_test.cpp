// The test platform's windows of another process embedded in ours: each is a child of the window it is
// given, of the class asked for, and goes away with the test without holding it up, whichever goes
// first, our window or the platform's reset. Built for our layer and, through the helper program, for
// Windows.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "platform_support.h"
#include "wine_deviation.h"

namespace {

// Well under the 5 s that the platform gives a helper to end before it ends it by force.
constexpr std::chrono::milliseconds prompt{3000};

std::wstring classOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

HFONT fontOf(HWND window) { return reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)); }

class ForeignChild : public testing::Test {
 protected:
  ForeignChild() {
    resetPlatform();
    desktop.emplace();
  }
  ~ForeignChild() override {
    desktop.reset();
    resetPlatform();
  }

  std::optional<hostctl::HostDesktop> desktop;
};

TEST_F(ForeignChild, IsAChildOfAnotherProcessOfTheClassAskedForWithoutAFont) {
  const HWND dialog = desktop->dialog(L"Tool");
  std::vector<HWND> children;
  for (const wchar_t* className : {L"Edit", TRACKBAR_CLASSW, hostctl::qtWindowClass}) {
    const HWND child = foreignChild(*desktop, dialog, className);
    EXPECT_EQ(GetParent(child), dialog) << className;
    EXPECT_EQ(classOf(child), className);
    EXPECT_TRUE(IsWindowVisible(child)) << className;
    DWORD process = 0;
    EXPECT_NE(GetWindowThreadProcessId(child, &process), 0u) << className;
    EXPECT_NE(process, GetCurrentProcessId()) << className;
    children.push_back(child);
  }
  SKIP_ON_WINE(win32test::fontMessagesStayInTheirProcess);
  for (HWND child : children) EXPECT_EQ(fontOf(child), nullptr);
}

// A font sent to the other process's Qt window shows, as it does on the host's own windows.
TEST_F(ForeignChild, AQtWindowKeepsTheFontItIsGiven) {
  const HWND qt = foreignChild(*desktop, desktop->dialog(L"Tool"), hostctl::qtWindowClass);
  SendMessageW(qt, WM_SETFONT, reinterpret_cast<WPARAM>(desktop->dialogFont()), FALSE);
  SKIP_ON_WINE(win32test::fontMessagesStayInTheirProcess);
  EXPECT_EQ(fontOf(qt), desktop->dialogFont());
}

// The helper ends with its window, which goes with our dialog.
TEST_F(ForeignChild, GoesWithItsParentAndThenThePlatformResetsPromptly) {
  const HWND child = foreignChild(*desktop, desktop->dialog(L"Tool"), L"Edit");
  desktop.reset();
  const auto start = std::chrono::steady_clock::now();
  resetPlatform();
  EXPECT_LT(std::chrono::steady_clock::now() - start, prompt);
  EXPECT_FALSE(IsWindow(child));
}

// The helper closes its window while the dialog is there, and notifies the dialog, which this thread
// answers while it waits for the helper to end.
TEST_F(ForeignChild, GoesPromptlyWithThePlatformsResetWhileEmbedded) {
  const HWND dialog = desktop->dialog(L"Tool");
  const HWND child = foreignChild(*desktop, dialog, L"Edit");
  const auto start = std::chrono::steady_clock::now();
  resetPlatform();
  EXPECT_LT(std::chrono::steady_clock::now() - start, prompt);
  EXPECT_FALSE(IsWindow(child));
}

}  // namespace
