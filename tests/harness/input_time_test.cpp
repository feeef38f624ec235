// The harness's input follows its own clock, not the time that passes while it runs: two clicks of two
// steps are two clicks on any machine, and the clicks of one double-click step are a double click however
// slowly they are made. Built for our layer and, through SendInput's time field, for Windows.
#include <gtest/gtest.h>

#include <windows.h>

#include <vector>

#include "input_clock.h"
#include "platform_support.h"

namespace {

std::vector<UINT> presses;
std::vector<DWORD> pressTimes;

LRESULT CALLBACK recordPresses(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) {
    presses.push_back(message);
    pressTimes.push_back(static_cast<DWORD>(GetMessageTime()));
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

class HarnessInputTime : public testing::Test {
 protected:
  HarnessInputTime() {
    resetPlatform();
    WNDCLASSW windowClass{};
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = recordPresses;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"HarnessInputTime";
    RegisterClassW(&windowClass);
    window_ = CreateWindowExW(0, L"HarnessInputTime", L"", WS_POPUP | WS_VISIBLE, 100, 100, 200, 200, nullptr, nullptr,
                              windowClass.hInstance, nullptr);
    presses.clear();
    pressTimes.clear();
  }
  ~HarnessInputTime() override {
    DestroyWindow(window_);
    UnregisterClassW(L"HarnessInputTime", GetModuleHandleW(nullptr));
    std::size_t budget = 1000;
    releaseHeldInput(budget);
  }

  void click() {
    std::size_t budget = 1000;
    mouseDown(MouseButton::left, point_);
    pumpMessages(budget);
    mouseUp(MouseButton::left, point_);
    pumpMessages(budget);
  }

  HWND window_ = nullptr;
  const POINT point_{150, 150};
};

// A step's first stamp is more than the double-click time after the last one; the stamps of one step are
// a millisecond apart, and 0 (which asks the system for a stamp) is passed over where the clock wraps.
TEST(InputClockTest, StepsAreFartherApartThanADoubleClickAndStampsAreNeverZero) {
  InputClock clock(0xFFFFFFFEu);
  EXPECT_EQ(clock.stamp(), 0xFFFFFFFEu);
  EXPECT_EQ(clock.stamp(), 0xFFFFFFFFu);
  EXPECT_EQ(clock.stamp(), 1u);
  const DWORD last = clock.stamp();
  clock.nextStep();
  EXPECT_GT(clock.stamp() - last, GetDoubleClickTime());
}

TEST_F(HarnessInputTime, ClicksOfTwoStepsAreTwoClicksAndADoubleClickStepIsOne) {
  inputClock().nextStep();
  click();
  inputClock().nextStep();
  click();
  ASSERT_EQ(presses, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONDOWN})) << "made at once, yet two clicks";
  EXPECT_GT(pressTimes[1] - pressTimes[0], GetDoubleClickTime());

  inputClock().nextStep();
  click();
  Sleep(GetDoubleClickTime() + 100);
  click();
  EXPECT_EQ(presses, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONDOWN, WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}))
      << "made slowly, yet a double click";
}

}  // namespace
