// The window shape and track-bar functions, called from script on host windows.
#include <windows.h>

#include <commctrl.h>


#include "binding_testing.h"
#include "wine_deviation.h"

namespace {

class WindowFunctionsTest : public BindingTest {
 protected:
  void TearDown() override {
    clearInjectedFaults();
    BindingTest::TearDown();
  }

  // A visible child window of the main window, of `className`, sized width x height.
  HWND sized(const wchar_t* className, int width, int height) {
    HWND made = desktop->control(ui.main, className);
    SetWindowPos(made, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return made;
  }

  bool applyEllipse(HWND target) { return call(L"ApplyPoseEllipse", {window(target)})->to_bool() != FALSE; }
  bool clearEllipse(HWND target) { return call(L"ClearPoseEllipse", {window(target)})->to_bool() != FALSE; }
  bool applySlider(HWND slider, HWND anchor) {
    return call(L"ApplyLegacySlider", {window(slider), window(anchor)})->to_bool() != FALSE;
  }

  static int heightOf(HWND target) {
    RECT bounds{};
    GetWindowRect(target, &bounds);
    return bounds.bottom - bounds.top;
  }
};

TEST_F(WindowFunctionsTest, AnEllipseNeedsAWindowOfAtLeastEightByEight) {
  HWND narrow = sized(L"Static", 7, 40);
  HWND low = sized(L"Static", 40, 7);
  EXPECT_FALSE(applyEllipse(narrow));
  EXPECT_FALSE(applyEllipse(low));
  RECT box{};
  EXPECT_EQ(GetWindowRgnBox(narrow, &box), ERROR);
  EXPECT_EQ(GetWindowRgnBox(low, &box), ERROR);

  HWND square = sized(L"Static", 8, 8);
  ASSERT_TRUE(applyEllipse(square));
  // The window holds the ellipse whose bounding box reaches one pixel past its right and bottom edges.
  HRGN expected = CreateEllipticRgn(0, 0, 9, 9);
  RECT expectedBox{};
  GetRgnBox(expected, &expectedBox);
  DeleteObject(expected);
  ASSERT_NE(GetWindowRgnBox(square, &box), ERROR);
  EXPECT_EQ(box.left, expectedBox.left);
  EXPECT_EQ(box.top, expectedBox.top);
  EXPECT_EQ(box.right, expectedBox.right);
  EXPECT_EQ(box.bottom, expectedBox.bottom);

  EXPECT_TRUE(clearEllipse(square));
  EXPECT_EQ(GetWindowRgnBox(square, &box), ERROR);
  // Without a region, clearing still answers what SetWindowRgn with no region answers.
  EXPECT_TRUE(clearEllipse(square));
}

TEST_F(WindowFunctionsTest, AHandleThatIsNoLongerAWindowIsRefused) {
  HWND gone = sized(L"Static", 40, 40);
  DestroyWindow(gone);
  EXPECT_FALSE(applyEllipse(gone));
  EXPECT_FALSE(clearEllipse(gone));
  HWND slider = sized(TRACKBAR_CLASSW, 120, 25);
  EXPECT_FALSE(applySlider(slider, gone)) << "an anchor that is gone";
  EXPECT_EQ(heightOf(slider), 25);
}

TEST_F(WindowFunctionsTest, AFailedRegionLeavesTheWindowUnshaped) {
  HWND target = sized(L"Static", 40, 40);
  failNextCalls(InjectedFault::CreateRgn, 1);
  EXPECT_FALSE(applyEllipse(target));
  const std::size_t objects = gdiObjectCount();
  failNextCalls(InjectedFault::SetWindowRgn, 1);
  EXPECT_FALSE(applyEllipse(target));
  RECT box{};
  EXPECT_EQ(GetWindowRgnBox(target, &box), ERROR);
  SKIP_ON_WINE(win32test::uncountedGdiObjects);
  EXPECT_EQ(gdiObjectCount(), objects) << "the region the window refused is deleted";
}

TEST_F(WindowFunctionsTest, TheSliderTakesThirtyFourteenthsOfTheAnchorHeight) {
  struct Case {
    int anchorHeight;
    bool applied;
    int sliderHeight;
  };
  for (const Case& c : {Case{14, true, 30}, Case{10, true, 21}, Case{9, false, 25}}) {
    HWND slider = sized(TRACKBAR_CLASSW, 120, 25);
    RECT placed{};
    GetWindowRect(slider, &placed);
    ASSERT_NE(placed.left, 0) << "a slider away from its parent's corner shows whether it moved";
    HWND anchor = sized(L"Static", 50, c.anchorHeight);
    EXPECT_EQ(applySlider(slider, anchor), c.applied) << c.anchorHeight;
    EXPECT_EQ(heightOf(slider), c.sliderHeight) << c.anchorHeight;
    RECT bounds{};
    GetWindowRect(slider, &bounds);
    EXPECT_EQ(bounds.right - bounds.left, 120) << "the width stays";
    EXPECT_EQ(bounds.left, placed.left) << "the position stays";
    EXPECT_EQ(bounds.top, placed.top);
  }
}

TEST_F(WindowFunctionsTest, ASliderWithoutWidthIsNotSized) {
  const struct {
    int width;
    bool applied;
  } cases[] = {{0, false}, {1, true}};
  for (const auto& c : cases) {
    HWND slider = sized(TRACKBAR_CLASSW, c.width, 25);
    EXPECT_EQ(applySlider(slider, sized(L"Static", 50, 14)), c.applied) << c.width;
    EXPECT_EQ(heightOf(slider), c.applied ? 30 : 25) << c.width;
  }
}

TEST_F(WindowFunctionsTest, ASliderAlreadyAtItsHeightIsNotMoved) {
  HWND slider = sized(TRACKBAR_CLASSW, 120, 30);
  HWND anchor = sized(L"Static", 50, 14);
  failNextCalls(InjectedFault::SetWindowPos, 1);
  EXPECT_TRUE(applySlider(slider, anchor));
}

// The track bar of another process is embedded in the main window.
TEST_F(WindowFunctionsTest, OnlyATrackBarControlOfThisProcessIsASlider) {
  HWND anchor = sized(L"Static", 50, 14);
  HWND notTrackBar = sized(L"Static", 120, 25);
  EXPECT_FALSE(applySlider(notTrackBar, anchor));
  EXPECT_EQ(heightOf(notTrackBar), 25);

  HWND foreign = foreignChild(*desktop, ui.main, TRACKBAR_CLASSW);
  SetWindowPos(foreign, nullptr, 0, 0, 120, 25, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  ASSERT_EQ(heightOf(foreign), 25);
  EXPECT_FALSE(applySlider(foreign, anchor));
  EXPECT_EQ(heightOf(foreign), 25);
}

TEST_F(WindowFunctionsTest, RefreshTrackBarsInvalidatesTheWatchedTrackBarsOnlyWhileBound) {
  pumpMessages();
  call(L"RefreshTrackBars");
  for (HWND trackBar : ui.trackBars) EXPECT_FALSE(GetUpdateRect(trackBar, nullptr, FALSE));

  start();
  pumpMessages();
  call(L"RefreshTrackBars");
  for (HWND trackBar : ui.trackBars) EXPECT_TRUE(GetUpdateRect(trackBar, nullptr, FALSE));
  EXPECT_FALSE(GetUpdateRect(ui.commandPanel, nullptr, FALSE)) << "a watched window that is no track bar";

  pumpMessages();
  dispose();
  call(L"RefreshTrackBars");
  for (HWND trackBar : ui.trackBars) EXPECT_FALSE(GetUpdateRect(trackBar, nullptr, FALSE));
}

}  // namespace
