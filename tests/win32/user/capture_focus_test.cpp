// Mouse capture and keyboard focus: who gets WM_CAPTURECHANGED, WM_KILLFOCUS and WM_SETFOCUS, and
// WM_CANCELMODE from EnableWindow.
#include <gtest/gtest.h>

#include <vector>

#include "window_test_support.h"

namespace {

using usertest::Window;
using usertest::WindowClass;

struct Notice {
  HWND window;
  UINT message;
  HWND other;       // lParam of WM_CAPTURECHANGED, wParam of the focus messages
  HWND captureNow;  // GetCapture() inside the handler
  bool operator==(const Notice& o) const {
    return window == o.window && message == o.message && other == o.other && captureNow == o.captureNow;
  }
};
void PrintTo(const Notice& notice, std::ostream* out) {
  *out << "{" << static_cast<const void*>(notice.window) << " " << usertest::messageName(notice.message) << " "
       << static_cast<const void*>(notice.other) << " capture " << static_cast<const void*>(notice.captureNow) << "}";
}

std::vector<Notice> notices;

LRESULT CALLBACK noticeWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CAPTURECHANGED:
      EXPECT_EQ(wParam, 0u);
      notices.push_back(Notice{window, message, reinterpret_cast<HWND>(lParam), GetCapture()});
      break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      notices.push_back(Notice{window, message, reinterpret_cast<HWND>(wParam), nullptr});
      break;
    case WM_CANCELMODE:
    case WM_ENABLE:
      notices.push_back(Notice{window, message, nullptr, GetCapture()});
      break;
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

class CaptureAndFocus : public testing::Test {
 protected:
  CaptureAndFocus()
      : windowClass_(L"CaptureWindow", noticeWindow),
        parent_(L"CaptureWindow", WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, 0, RECT{0, 0, 300, 200}),
        a_(L"CaptureWindow", WS_CHILD | WS_VISIBLE, parent_, 1, RECT{0, 0, 50, 50}),
        b_(L"CaptureWindow", WS_CHILD | WS_VISIBLE, parent_, 2, RECT{60, 0, 110, 50}) {
    usertest::pumpMessages();
    ReleaseCapture();
    notices.clear();
  }

  std::vector<Notice> take() {
    std::vector<Notice> taken;
    taken.swap(notices);
    return taken;
  }

  WindowClass windowClass_;
  Window parent_;
  Window a_;
  Window b_;
};

TEST_F(CaptureAndFocus, TheWindowThatLosesTheCaptureIsToldWhoHasItNow) {
  EXPECT_EQ(SetCapture(a_), nullptr);
  EXPECT_TRUE(take().empty());
  EXPECT_EQ(GetCapture(), a_.get());

  EXPECT_EQ(SetCapture(a_), a_.get());
  EXPECT_EQ(take(), (std::vector<Notice>{{a_, WM_CAPTURECHANGED, a_, a_}})) << "capturing again tells itself";

  EXPECT_EQ(SetCapture(b_), a_.get());
  EXPECT_EQ(take(), (std::vector<Notice>{{a_, WM_CAPTURECHANGED, b_, b_}})) << "the change is made first";

  SetLastError(0xdead);
  EXPECT_TRUE(ReleaseCapture());
  EXPECT_EQ(GetLastError(), 0xdeadu);
  EXPECT_EQ(take(), (std::vector<Notice>{{b_, WM_CAPTURECHANGED, nullptr, nullptr}}));
  EXPECT_TRUE(ReleaseCapture());
  EXPECT_TRUE(take().empty()) << "releasing nothing tells nobody";

  SetCapture(b_);
  EXPECT_EQ(SetCapture(nullptr), b_.get());
  EXPECT_EQ(take(), (std::vector<Notice>{{b_, WM_CAPTURECHANGED, nullptr, nullptr}}));
}

TEST_F(CaptureAndFocus, HidingKeepsTheCaptureAndDestroyingEndsItSilently) {
  SetCapture(b_);
  ShowWindow(b_, SW_HIDE);
  EXPECT_EQ(GetCapture(), b_.get());
  HWND doomed = CreateWindowExW(0, L"CaptureWindow", L"", WS_CHILD | WS_VISIBLE, 0, 60, 10, 10, parent_,
                                reinterpret_cast<HMENU>(3), nullptr, nullptr);
  SetCapture(doomed);
  take();
  DestroyWindow(doomed);
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_TRUE(take().empty()) << "no WM_CAPTURECHANGED for a destroyed window";
}

TEST_F(CaptureAndFocus, FocusMovesWithKillFocusThenSetFocus) {
  SetFocus(a_);
  take();
  EXPECT_EQ(SetFocus(b_), a_.get());
  EXPECT_EQ(GetFocus(), b_.get());
  EXPECT_EQ(take(), (std::vector<Notice>{{a_, WM_KILLFOCUS, b_, nullptr}, {b_, WM_SETFOCUS, a_, nullptr}}));
  EXPECT_EQ(SetFocus(b_), b_.get());
  EXPECT_TRUE(take().empty()) << "focusing the focus changes nothing";
  SetLastError(0);
  EXPECT_EQ(SetFocus(reinterpret_cast<HWND>(0x12340)), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
  EXPECT_EQ(GetFocus(), b_.get());
}

// SetWindowPos activates the top-level window unless told not to: the focus moves to it.
TEST_F(CaptureAndFocus, SetWindowPosActivatesUnlessToldNotTo) {
  const Window other(L"CaptureWindow", WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, 0, RECT{400, 0, 600, 200});
  SetFocus(a_);
  ASSERT_EQ(GetFocus(), a_.get());
  const UINT keep = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER;
  EXPECT_TRUE(SetWindowPos(other, nullptr, 0, 0, 0, 0, keep | SWP_NOACTIVATE));
  EXPECT_EQ(GetFocus(), a_.get());
  EXPECT_TRUE(SetWindowPos(other, nullptr, 0, 0, 0, 0, keep));
  EXPECT_EQ(GetFocus(), other.get());
}

TEST_F(CaptureAndFocus, DisablingCancelsModesAndTakesCaptureAndFocus) {
  SetFocus(b_);
  SetCapture(b_);
  take();
  EXPECT_FALSE(EnableWindow(b_, FALSE)) << "it was enabled";
  const std::vector<Notice> seen = take();
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.front(), (Notice{b_, WM_CANCELMODE, nullptr, b_})) << "first, while it still has the capture";
  EXPECT_EQ(seen.back(), (Notice{b_, WM_ENABLE, nullptr, nullptr})) << "last";
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_NE(GetFocus(), b_.get());
  EXPECT_TRUE(EnableWindow(b_, FALSE)) << "it was disabled";
  EXPECT_EQ(take(), (std::vector<Notice>{{b_, WM_CANCELMODE, nullptr, nullptr}}))
      << "disabling a disabled window cancels its modes again, and nothing else";
}

TEST_F(CaptureAndFocus, EnablingSendsWmEnableOnlyToADisabledWindow) {
  EnableWindow(b_, FALSE);
  take();
  EXPECT_TRUE(EnableWindow(b_, TRUE)) << "it was disabled";
  EXPECT_TRUE(IsWindowEnabled(b_));
  EXPECT_EQ(take(), (std::vector<Notice>{{b_, WM_ENABLE, nullptr, nullptr}}));
  EXPECT_FALSE(EnableWindow(b_, TRUE)) << "it was enabled";
  EXPECT_TRUE(take().empty());
}

} // namespace
