// Hung windows (the control API's setHung): SendMessageTimeoutW with SMTO_ABORTIFHUNG gives up at
// once, other sends wait, and the window answers again once it recovers.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <optional>
#include <thread>

#include "win32_desktop.h"
#include "window_test_support.h"

namespace {

using usertest::Window;
using usertest::WindowClass;

std::atomic<int> fontRequests{0};

LRESULT CALLBACK fontAnswer(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_GETFONT) {
    ++fontRequests;
    return 0x1234;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

// A window of a thread that keeps pumping until the test ends.
class OtherThreadWindow : public testing::Test {
 protected:
  OtherThreadWindow() {
    win32ctl::resetDesktop();
    fontRequests = 0;
    windowClass_.emplace(L"HungWindow", fontAnswer);
    std::promise<HWND> created;
    thread_ = std::thread([this, &created] {
      threadId_ = GetCurrentThreadId();
      created.set_value(
          CreateWindowExW(0, L"HungWindow", L"", WS_POPUP, 0, 0, 9, 9, nullptr, nullptr, nullptr, nullptr));
      MSG message{};
      while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        DispatchMessageW(&message);
      }
    });
    window_ = created.get_future().get();
  }
  ~OtherThreadWindow() override {
    win32ctl::setHung(window_, false);
    PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
    thread_.join();
    windowClass_.reset();
    win32ctl::resetDesktop();
  }

  LRESULT sendWithTimeout(UINT flags, UINT timeout, DWORD_PTR& result, std::chrono::milliseconds& elapsed) {
    result = 0xDEADBEEF;
    SetLastError(0);
    const auto start = std::chrono::steady_clock::now();
    const LRESULT answered = SendMessageTimeoutW(window_, WM_GETFONT, 0, 0, flags, timeout, &result);
    elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    return answered;
  }

  std::optional<WindowClass> windowClass_;
  std::thread thread_;
  std::atomic<DWORD> threadId_{0};
  HWND window_ = nullptr;
};

TEST_F(OtherThreadWindow, AnswersSendMessageTimeoutWhileResponsive) {
  DWORD_PTR result = 0;
  std::chrono::milliseconds elapsed{};
  EXPECT_EQ(sendWithTimeout(SMTO_ABORTIFHUNG, 1000, result, elapsed), 1);
  EXPECT_EQ(result, 0x1234u);
}

TEST_F(OtherThreadWindow, AbortIfHungGivesUpAtOnceOnAHungWindow) {
  win32ctl::setHung(window_, true);
  DWORD_PTR result = 0;
  std::chrono::milliseconds elapsed{};
  EXPECT_EQ(sendWithTimeout(SMTO_ABORTIFHUNG, 1000, result, elapsed), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_TIMEOUT));
  EXPECT_EQ(result, 0u);
  EXPECT_LT(elapsed, std::chrono::milliseconds(500));
  EXPECT_EQ(fontRequests, 0);
}

TEST_F(OtherThreadWindow, OtherSendsToAHungWindowTimeOutAndAreWithdrawn) {
  win32ctl::setHung(window_, true);
  DWORD_PTR result = 0;
  std::chrono::milliseconds elapsed{};
  EXPECT_EQ(sendWithTimeout(SMTO_NORMAL, 50, result, elapsed), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_TIMEOUT));
  EXPECT_GE(elapsed, std::chrono::milliseconds(45));
  win32ctl::setHung(window_, false);
  EXPECT_EQ(sendWithTimeout(SMTO_ABORTIFHUNG, 1000, result, elapsed), 1) << "it recovered";
  EXPECT_EQ(fontRequests, 1) << "the timed-out message was never delivered";
}

TEST_F(OtherThreadWindow, ASendWaitingForAHungWindowIsAnsweredOnRecovery) {
  win32ctl::setHung(window_, true);
  std::future<LRESULT> waiting =
      std::async(std::launch::async, [this] { return SendMessageW(window_, WM_GETFONT, 0, 0); });
  EXPECT_EQ(waiting.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout);
  win32ctl::setHung(window_, false);
  EXPECT_EQ(waiting.get(), 0x1234);
}

// Windows never times out a send to a window of the calling thread: it calls the procedure directly,
// whatever the mark says.
TEST(HungWindow, AWindowOfTheCallingThreadIsAlwaysCalledDirectly) {
  win32ctl::resetDesktop();
  {
    const WindowClass windowClass(L"HungSameThread", fontAnswer);
    const Window window(L"HungSameThread", WS_POPUP);
    fontRequests = 0;
    win32ctl::setHung(window, true);
    DWORD_PTR result = 0xDEADBEEF;
    EXPECT_EQ(SendMessageTimeoutW(window, WM_GETFONT, 0, 0, SMTO_ABORTIFHUNG, 50, &result), 1);
    EXPECT_EQ(result, 0x1234u);
    EXPECT_EQ(SendMessageW(window, WM_GETFONT, 0, 0), 0x1234);
    EXPECT_EQ(fontRequests, 2);
  }
  win32ctl::resetDesktop();
}

} // namespace
