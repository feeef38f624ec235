// The record of the input that the host's own windows receive: each message once, with its own time,
// also when a message loop runs while an earlier message is being dispatched.
#include <commctrl.h>
#include <gtest/gtest.h>
#include <hostctl/host_inputs.h>
#include <win32_desktop.h>
#include <win32_input.h>

#include <vector>

#include "default_ui_fixture.h"

namespace hostctl {

bool operator==(const HostInput& left, const HostInput& right) {
  return left.window == right.window && left.message == right.message && left.time == right.time &&
         left.wParam == right.wParam;
}

}  // namespace hostctl

namespace {

using hostctl::HostInput;

constexpr DWORD firstTime = 5000;

class HostInputsTest : public DefaultUiTest {
 protected:
  HostInputsTest() {
    win32ctl::pumpMessages();
    hostctl::forgetHostInputs();
  }
};

TEST_F(HostInputsTest, EachKeyReachingAHostWindowIsRecordedOnceWithItsTimeAndAStandardControlIsLeftOut) {
  SetFocus(ui.main);
  win32ctl::keyDown('J', firstTime);
  win32ctl::keyUp('J', firstTime + 1);
  win32ctl::pumpMessages();
  SetFocus(ui.presetEdit);  // a host class
  win32ctl::keyDown('K', firstTime + 2);
  win32ctl::pumpMessages();
  SetFocus(ui.commandButton);  // a standard control
  win32ctl::keyDown('L', firstTime + 3);
  win32ctl::pumpMessages();

  const std::vector<HostInput> expected{{ui.main, WM_KEYDOWN, firstTime, 'J'},
                                        {ui.main, WM_KEYUP, firstTime + 1, 'J'},
                                        {ui.presetEdit, WM_KEYDOWN, firstTime + 2, 'K'}};
  EXPECT_EQ(expected, hostctl::hostInputs());
  hostctl::forgetHostInputs();
  EXPECT_TRUE(hostctl::hostInputs().empty());
}

// Pumps the queue while the first key press is being dispatched, before the window's own procedure sees it.
LRESULT CALLBACK pumpFirst(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR pumped) {
  auto& done = *reinterpret_cast<bool*>(pumped);
  if (message == WM_KEYDOWN && !done) {
    done = true;
    win32ctl::pumpMessages();
  }
  return DefSubclassProc(window, message, wParam, lParam);
}

TEST_F(HostInputsTest, AKeyDispatchedAroundANestedMessageLoopKeepsItsOwnTime) {
  bool pumped = false;
  ASSERT_TRUE(SetWindowSubclass(ui.main, pumpFirst, 1, reinterpret_cast<DWORD_PTR>(&pumped)));
  SetFocus(ui.main);
  win32ctl::keyDown('J', firstTime);
  win32ctl::keyDown('K', firstTime + 1);
  win32ctl::pumpMessages();
  RemoveWindowSubclass(ui.main, pumpFirst, 1);

  const std::vector<HostInput> expected{{ui.main, WM_KEYDOWN, firstTime + 1, 'K'},
                                        {ui.main, WM_KEYDOWN, firstTime, 'J'}};
  EXPECT_EQ(expected, hostctl::hostInputs());
}

}  // namespace
