// The test platform's message pump: it dispatches what the queue holds until the queue is idle, and a
// loop that never becomes idle ends the pump with an error once its budget is spent, instead of
// holding the test up.
#include <gtest/gtest.h>

#include <windows.h>

#include <stdexcept>
#include <string>

#include "platform_support.h"

namespace {

constexpr UINT echo = WM_APP + 1;

// Answers each `echo` with another while its count (wParam) is not yet 0; a count of -1 never ends.
LRESULT CALLBACK echoing(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == echo && wParam != 0) {
    PostMessageW(window, echo, static_cast<WPARAM>(static_cast<INT_PTR>(wParam) - 1), 0);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

class MessagePump : public testing::Test {
 protected:
  MessagePump() {
    resetPlatform();
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = echoing;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"VlxrEchoingWindow";
    RegisterClassW(&windowClass);
    window = CreateWindowExW(0, windowClass.lpszClassName, L"", 0, 0, 0, 10, 10, HWND_MESSAGE, nullptr,
                             windowClass.hInstance, nullptr);
  }
  ~MessagePump() override {
    DestroyWindow(window);
    UnregisterClassW(L"VlxrEchoingWindow", GetModuleHandleW(nullptr));
    resetPlatform();
  }

  HWND window = nullptr;
};

TEST_F(MessagePump, DispatchesUntilTheQueueIsIdle) {
  ASSERT_NE(window, nullptr);
  PostMessageW(window, echo, 4, 0);
  EXPECT_EQ(pumpMessages(), 5u);
  MSG left;
  EXPECT_FALSE(PeekMessageW(&left, window, 0, 0, PM_REMOVE));
}

TEST_F(MessagePump, ALoopThatNeverEndsSpendsTheBudgetAndFails) {
  ASSERT_NE(window, nullptr);
  PostMessageW(window, echo, static_cast<WPARAM>(-1), 0);
  try {
    pumpMessages();
    ADD_FAILURE() << "the pump returned";
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(std::string(error.what()), "the message loop did not become idle within 10,000 messages");
  }
}

}  // namespace
