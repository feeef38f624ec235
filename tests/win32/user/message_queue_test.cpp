// Thread message queues: posting, retrieval order and filters, WM_QUIT, thread messages, waiting,
// and sending within a thread and across threads.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

#include "window_test_support.h"
#include "wine_deviation.h"

namespace {

using usertest::Window;
using usertest::WindowClass;

std::vector<UINT> retrieveAll(HWND window = nullptr, UINT first = 0, UINT last = 0) {
  std::vector<UINT> messages;
  MSG message{};
  while (PeekMessageW(&message, window, first, last, PM_REMOVE)) {
    messages.push_back(message.message);
  }
  return messages;
}

class MessageQueue : public testing::Test {
 protected:
  MessageQueue() : windowClass_(L"QueueWindow"), window_(L"QueueWindow", WS_POPUP), other_(L"QueueWindow", WS_POPUP) {
    usertest::pumpMessages();
  }
  ~MessageQueue() override { usertest::pumpMessages(); }

  WindowClass windowClass_;
  Window window_;
  Window other_;
};

TEST_F(MessageQueue, PostedMessagesComeOutInOrderWithTheirParameters) {
  ASSERT_TRUE(PostMessageW(window_, WM_USER + 1, 11, 12));
  ASSERT_TRUE(PostMessageW(window_, WM_USER + 2, 21, 22));
  MSG message{};
  ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(message.message, static_cast<UINT>(WM_USER + 1)) << "a no-remove peek leaves it there";
  ASSERT_TRUE(GetMessageW(&message, nullptr, 0, 0));
  EXPECT_EQ(message.hwnd, window_.get());
  EXPECT_EQ(message.message, static_cast<UINT>(WM_USER + 1));
  EXPECT_EQ(message.wParam, 11u);
  EXPECT_EQ(message.lParam, 12);
  EXPECT_EQ(retrieveAll(), (std::vector<UINT>{WM_USER + 2}));
}

// GetMessageTime answers for the message retrieved last, by either call, with the stamp it was queued with.
TEST_F(MessageQueue, GetMessageTimeIsThatOfTheMessageRetrievedLast) {
  const DWORD before = GetTickCount();
  ASSERT_TRUE(PostMessageW(window_, WM_USER + 1, 0, 0));
  Sleep(20);
  ASSERT_TRUE(PostMessageW(window_, WM_USER + 2, 0, 0));
  MSG first{};
  ASSERT_TRUE(GetMessageW(&first, nullptr, 0, 0));
  EXPECT_EQ(static_cast<DWORD>(GetMessageTime()), first.time);
  EXPECT_LE(first.time - before, 10u) << "stamped when posted";
  MSG second{};
  ASSERT_TRUE(PeekMessageW(&second, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(static_cast<DWORD>(GetMessageTime()), second.time);
  EXPECT_GE(second.time - first.time, 15u);
  EXPECT_EQ(GetDoubleClickTime(), 500u) << "the default double-click time";
}

TEST_F(MessageQueue, FiltersSelectByWindowAndRange) {
  PostMessageW(window_, WM_USER + 1, 0, 0);
  PostMessageW(other_, WM_USER + 2, 0, 0);
  PostMessageW(window_, WM_USER + 3, 0, 0);
  PostThreadMessageW(GetCurrentThreadId(), WM_USER + 4, 0, 0);
  EXPECT_EQ(retrieveAll(nullptr, 0, WM_USER), (std::vector<UINT>{})) << "a range that starts at 0";
  EXPECT_EQ(retrieveAll(window_, WM_USER + 3, WM_USER + 3), (std::vector<UINT>{WM_USER + 3}));
  EXPECT_EQ(retrieveAll(reinterpret_cast<HWND>(-1)), (std::vector<UINT>{WM_USER + 4})) << "-1: thread messages only";
  EXPECT_EQ(retrieveAll(other_), (std::vector<UINT>{WM_USER + 2}));
  EXPECT_EQ(retrieveAll(), (std::vector<UINT>{WM_USER + 1}));
}

TEST_F(MessageQueue, ThreadMessagesHaveNoWindowAndAreNotDispatched) {
  ASSERT_TRUE(PostThreadMessageW(GetCurrentThreadId(), WM_USER + 9, 99, 0));
  ASSERT_TRUE(PostMessageW(nullptr, WM_USER + 10, 0, 0)) << "a NULL window posts to the thread";
  MSG message{};
  ASSERT_TRUE(GetMessageW(&message, nullptr, 0, 0));
  EXPECT_EQ(message.hwnd, nullptr);
  EXPECT_EQ(message.wParam, 99u);
  EXPECT_EQ(DispatchMessageW(&message), 0);
  EXPECT_EQ(retrieveAll(), (std::vector<UINT>{WM_USER + 10}));
  SetLastError(0);
  EXPECT_FALSE(PostThreadMessageW(0x7FFFFFF0, WM_USER, 0, 0));
  SKIP_ON_WINE("PostThreadMessageW to an invalid thread id fails with ERROR_INVALID_PARAMETER "
               "(documented: ERROR_INVALID_THREAD_ID)");
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_THREAD_ID));
}

TEST_F(MessageQueue, QuitComesAfterPostedMessagesAndEndsGetMessage) {
  PostQuitMessage(3);
  PostMessageW(window_, WM_USER + 1, 0, 0);
  MSG message{};
  EXPECT_EQ(GetMessageW(&message, nullptr, 0, 0), 1);
  EXPECT_EQ(message.message, static_cast<UINT>(WM_USER + 1));
  EXPECT_EQ(GetMessageW(&message, window_, WM_USER, WM_USER), 0) << "WM_QUIT passes every filter";
  EXPECT_EQ(message.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(message.wParam, 3u);
  EXPECT_FALSE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) << "retrieving WM_QUIT removed it";
}

TEST_F(MessageQueue, GetMessageWithAnInvalidWindowFails) {
  MSG message{};
  SetLastError(0);
  EXPECT_EQ(GetMessageW(&message, reinterpret_cast<HWND>(0x12340), 0, 0), -1);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
}

// Documented Windows: a queue holds at most 10,000 posted messages.
TEST_F(MessageQueue, AFullQueueRefusesMorePostedMessages) {
  SKIP_ON_WINE("a thread's queue takes more than the documented 10,000 posted messages");
  int posted = 0;
  while (posted < 20000 && PostMessageW(window_, WM_USER, 0, 0)) {
    ++posted;
  }
  EXPECT_EQ(posted, 10000);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_QUOTA));
  EXPECT_EQ(retrieveAll().size(), 10000u);
}

std::atomic<DWORD> postHandledOn{0};

LRESULT CALLBACK answerWithThread(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_USER + 30) {
    postHandledOn = GetCurrentThreadId();
    return 0;
  }
  if (message == WM_USER + 20) {
    return static_cast<LRESULT>(GetCurrentThreadId());
  }
  if (message == WM_USER + 21) {
    // Sends back to the sender, which answers while it waits.
    return SendMessageW(reinterpret_cast<HWND>(lParam), WM_USER + 20, 0, 0);
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

// A window owned by a thread that pumps its queue until it is told to stop.
class PumpingThread {
 public:
  explicit PumpingThread(const wchar_t* className) {
    std::promise<HWND> created;
    thread_ = std::thread([this, className, &created] {
      threadId_ = GetCurrentThreadId();
      created.set_value(
          CreateWindowExW(0, className, L"", WS_POPUP, 0, 0, 9, 9, nullptr, nullptr, nullptr, nullptr));
      MSG message{};
      while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        DispatchMessageW(&message);
      }
    });
    window_ = created.get_future().get();
  }
  ~PumpingThread() {
    PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
    thread_.join();
  }
  PumpingThread(const PumpingThread&) = delete;
  PumpingThread& operator=(const PumpingThread&) = delete;

  HWND window() const { return window_; }
  DWORD threadId() const { return threadId_; }

 private:
  std::thread thread_;
  std::atomic<DWORD> threadId_{0};
  HWND window_ = nullptr;
};

TEST(CrossThreadMessages, SendRunsTheProcedureOnTheOwningThread) {
  const WindowClass windowClass(L"CrossThreadSend", answerWithThread);
  const PumpingThread owner(L"CrossThreadSend");
  EXPECT_EQ(static_cast<DWORD>(SendMessageW(owner.window(), WM_USER + 20, 0, 0)), owner.threadId());
  const Window mine(L"CrossThreadSend", WS_POPUP);
  EXPECT_EQ(static_cast<DWORD>(SendMessageW(mine, WM_USER + 20, 0, 0)), GetCurrentThreadId());
}

// Dispatching is for the thread's own windows: another thread's window procedure is not run here.
TEST(CrossThreadMessages, DispatchRunsNoOtherThreadsProcedure) {
  const WindowClass windowClass(L"CrossThreadDispatch", answerWithThread);
  const PumpingThread owner(L"CrossThreadDispatch");
  const MSG message{owner.window(), WM_USER + 20, 0, 0, 0, POINT{}};
  EXPECT_EQ(DispatchMessageW(&message), 0);
}

TEST(CrossThreadMessages, ASenderAnswersMessagesSentToItWhileItWaits) {
  const WindowClass windowClass(L"CrossThreadBack", answerWithThread);
  const PumpingThread owner(L"CrossThreadBack");
  const Window mine(L"CrossThreadBack", WS_POPUP);
  EXPECT_EQ(static_cast<DWORD>(SendMessageW(owner.window(), WM_USER + 21, 0, reinterpret_cast<LPARAM>(mine.get()))),
            GetCurrentThreadId());
}

TEST(CrossThreadMessages, PostedMessagesReachTheOwningThread) {
  const WindowClass windowClass(L"CrossThreadPost", answerWithThread);
  const PumpingThread owner(L"CrossThreadPost");
  postHandledOn = 0;
  ASSERT_TRUE(PostMessageW(owner.window(), WM_USER + 30, 0, 0));
  MSG message{};
  EXPECT_FALSE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) << "nothing arrives in the poster's queue";
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (postHandledOn == 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(postHandledOn.load(), owner.threadId());
}

TEST(WaitMessage, ReturnsWhenAnotherThreadPosts) {
  MSG message{};
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
  }
  const DWORD waiter = GetCurrentThreadId();
  std::thread poster([waiter] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    PostThreadMessageW(waiter, WM_USER + 40, 0, 0);
  });
  EXPECT_TRUE(WaitMessage());
  poster.join();
  ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(message.message, static_cast<UINT>(WM_USER + 40));
}

// A thread that never looked at its queue has nothing new in it until something arrives.
TEST(WaitMessage, OnAFreshThreadWaitsForTheFirstMessage) {
  std::promise<DWORD> started;
  std::atomic<bool> found = false;
  std::thread waiter([&] {
    started.set_value(GetCurrentThreadId());
    WaitMessage();  // the thread's first user call: it makes the queue
    MSG message{};
    found = PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) != FALSE;
  });
  const DWORD waiterId = started.get_future().get();
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  // Posting fails until the thread has its queue.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!PostThreadMessageW(waiterId, WM_USER + 41, 0, 0) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  waiter.join();
  EXPECT_TRUE(found) << "WaitMessage returned before the message came";
}

LRESULT CALLBACK fontAnswer(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return message == WM_GETFONT ? 0x1234 : DefWindowProcW(window, message, wParam, lParam);
}

TEST(SendMessageTimeout, CallsOwnWindowsDirectlyAndNeverTimesOut) {
  const WindowClass windowClass(L"TimeoutSameThread", fontAnswer);
  const Window window(L"TimeoutSameThread", WS_POPUP);
  for (const UINT flags : {SMTO_ABORTIFHUNG, SMTO_NORMAL}) {
    DWORD_PTR result = 0;
    SetLastError(0xdead);
    EXPECT_EQ(SendMessageTimeoutW(window, WM_GETFONT, 0, 0, flags, 0, &result), 1);
    EXPECT_EQ(result, 0x1234u);
    EXPECT_EQ(GetLastError(), 0xdeadu);
  }
  DWORD_PTR result = 0xDEADBEEF;
  SetLastError(0);
  EXPECT_EQ(SendMessageTimeoutW(reinterpret_cast<HWND>(0x12340), WM_GETFONT, 0, 0, SMTO_NORMAL, 50, &result), 0);
  EXPECT_EQ(result, 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
}

TEST(SendMessageTimeout, GivesUpOnABusyThreadAfterTheTimeout) {
  const WindowClass windowClass(L"TimeoutBusy", fontAnswer);
  std::promise<HWND> created;
  std::promise<void> release;
  std::thread busy([&] {
    created.set_value(
        CreateWindowExW(0, L"TimeoutBusy", L"", WS_POPUP, 0, 0, 9, 9, nullptr, nullptr, nullptr, nullptr));
    release.get_future().wait();
  });
  const HWND window = created.get_future().get();
  DWORD_PTR result = 0xDEADBEEF;
  const auto start = std::chrono::steady_clock::now();
  SetLastError(0);
  EXPECT_EQ(SendMessageTimeoutW(window, WM_GETFONT, 0, 0, SMTO_NORMAL, 50, &result), 0);
  const auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_TIMEOUT));
  EXPECT_EQ(result, 0u);
  EXPECT_GE(elapsed, std::chrono::milliseconds(45));
  EXPECT_LT(elapsed, std::chrono::seconds(2));
  release.set_value();
  busy.join();
}

} // namespace
