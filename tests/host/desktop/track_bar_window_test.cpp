// The host's track bars worked as a user works them: a press captures the mouse, the release gives it
// back and edits, Delete and Backspace edit, and every edit repaints the bar.
#include <gtest/gtest.h>
#include <hostctl/host_windows.h>
#include <win32_desktop.h>
#include <win32_input.h>

#include <algorithm>
#include <string>

#include "default_ui_fixture.h"

namespace {

using win32ctl::MouseButton;

class TrackBarWindowTest : public DefaultUiTest {
 protected:
  TrackBarWindowTest() { win32ctl::pumpMessages(); }  // the first paints of the new windows

  HWND trackBar() const { return ui.trackBars[0]; }
  POINT onTrackBar() const { return screenPoint(trackBar(), 100, 20); }
  hostctl::TrackBarActivity activity() const { return hostctl::trackBarActivity(trackBar()); }
};

TEST_F(TrackBarWindowTest, APressCapturesTheMouseAndTheReleaseGivesItBack) {
  MessageRecorder recorder(trackBar());
  win32ctl::mouseDown(MouseButton::Left, onTrackBar());
  win32ctl::pumpMessages();
  EXPECT_EQ(trackBar(), GetCapture());
  EXPECT_EQ(1, activity().presses);
  EXPECT_EQ(0, activity().releases);

  win32ctl::mouseUp(MouseButton::Left, onTrackBar());
  win32ctl::pumpMessages();
  EXPECT_EQ(nullptr, GetCapture());
  EXPECT_EQ(1, activity().releases);
  const auto release = std::find(recorder.messages.begin(), recorder.messages.end(), WM_LBUTTONUP);
  EXPECT_NE(std::find(release, recorder.messages.end(), WM_CAPTURECHANGED), recorder.messages.end())
      << "the capture change reaches the bar while it processes the release";
}

TEST_F(TrackBarWindowTest, AReleaseLeavesTheCaptureOfAnotherWindowAlone) {
  SetCapture(ui.viewports[0]);
  SendMessageW(trackBar(), WM_LBUTTONUP, 0, MAKELPARAM(100, 20));
  EXPECT_EQ(ui.viewports[0], GetCapture());
  EXPECT_EQ(1, activity().edits) << "a release is an edit all the same";
}

TEST_F(TrackBarWindowTest, AnEditInvalidatesTheBarWhichRepaintsOnceMessagesArePumped) {
  const int paintsBefore = activity().paints;
  SendMessageW(trackBar(), WM_LBUTTONUP, 0, MAKELPARAM(100, 20));
  RECT update{};
  EXPECT_TRUE(GetUpdateRect(trackBar(), &update, FALSE));
  EXPECT_EQ(paintsBefore, activity().paints);
  win32ctl::pumpMessages();
  EXPECT_EQ(paintsBefore + 1, activity().paints);
  EXPECT_FALSE(GetUpdateRect(trackBar(), &update, FALSE)) << "the paint validated the bar";
  const std::size_t objects = win32ctl::gdiObjectCount();
  InvalidateRect(trackBar(), nullptr, FALSE);
  win32ctl::pumpMessages();
  EXPECT_EQ(objects, win32ctl::gdiObjectCount()) << "the paint gave its device context back";
}

TEST_F(TrackBarWindowTest, TheKeyUpOfDeleteOrBackspaceEditsAndNoOtherKeyDoes) {
  struct KeyCase {
    BYTE key;
    int edits;
  };
  SetFocus(trackBar());
  for (const KeyCase& keyCase : {KeyCase{VK_DELETE, 1}, KeyCase{VK_BACK, 1}, KeyCase{'A', 0}, KeyCase{VK_RETURN, 0},
                                 KeyCase{VK_ESCAPE, 0}, KeyCase{VK_INSERT, 0}}) {
    const hostctl::TrackBarActivity before = activity();
    win32ctl::keyDown(keyCase.key);
    win32ctl::pumpMessages();
    EXPECT_EQ(before.edits, activity().edits) << "key-down of " << int{keyCase.key};
    win32ctl::keyUp(keyCase.key);
    win32ctl::pumpMessages();
    EXPECT_EQ(before.edits + keyCase.edits, activity().edits) << "key-up of " << int{keyCase.key};
    EXPECT_EQ(before.paints + keyCase.edits, activity().paints) << "key-up of " << int{keyCase.key};
  }
}

TEST_F(TrackBarWindowTest, ActivityIsKeptPerBarAndForgottenWhenTheBarIsDestroyed) {
  win32ctl::mouseClick(MouseButton::Left, screenPoint(ui.trackBars[1], 10, 10));
  win32ctl::pumpMessages();
  EXPECT_EQ(0, activity().presses);
  const HWND other = ui.trackBars[1];
  EXPECT_EQ(1, hostctl::trackBarActivity(other).presses);
  EXPECT_EQ(0, hostctl::trackBarActivity(ui.main).presses) << "not a track bar";
  EXPECT_EQ(0, hostctl::trackBarActivity(nullptr).paints);

  DestroyWindow(other);
  const hostctl::TrackBarActivity forgotten = hostctl::trackBarActivity(other);
  EXPECT_EQ(0, forgotten.presses + forgotten.releases + forgotten.edits + forgotten.paints);
}

TEST_F(TrackBarWindowTest, TrackBarsAndViewportsKeepTheFontTheyAreGiven) {
  const HFONT font = desktop->dialogFont();
  for (HWND window : {trackBar(), ui.viewports[0]}) {
    EXPECT_EQ(0, SendMessageW(window, WM_GETFONT, 0, 0));
    SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    EXPECT_EQ(reinterpret_cast<LRESULT>(font), SendMessageW(window, WM_GETFONT, 0, 0));
  }
}

}  // namespace
