// WH_GETMESSAGE hooks: when they run, what they see, their order, changing the message, removal
// while the chain runs and re-entry.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "window_test_support.h"

namespace {

using usertest::GetMessageHook;
using usertest::Window;
using usertest::WindowClass;

struct HookCall {
  std::string hook;
  WPARAM removed;
  UINT message;
  bool operator==(const HookCall& other) const {
    return hook == other.hook && removed == other.removed && message == other.message;
  }
};
void PrintTo(const HookCall& call, std::ostream* out) {
  *out << call.hook << "(" << call.removed << ", " << usertest::messageName(call.message) << ")";
}

std::vector<HookCall> hookCalls;
std::vector<UINT> dispatched;
HHOOK firstHook = nullptr;
HHOOK secondHook = nullptr;

enum class SecondHookDoes { CallNext, CallNextWithNull, SkipTheRest, UnhookFirst, UnhookItself };
SecondHookDoes secondHookDoes = SecondHookDoes::CallNext;
bool firstHookNullifies = false;

LRESULT CALLBACK first(int code, WPARAM wParam, LPARAM lParam) {
  auto* message = reinterpret_cast<MSG*>(lParam);
  hookCalls.push_back(HookCall{"first", wParam, message->message});
  if (firstHookNullifies && message->message >= WM_USER) {
    message->message = WM_NULL;
  }
  return CallNextHookEx(firstHook, code, wParam, lParam);
}

LRESULT CALLBACK second(int code, WPARAM wParam, LPARAM lParam) {
  hookCalls.push_back(HookCall{"second", wParam, reinterpret_cast<MSG*>(lParam)->message});
  switch (secondHookDoes) {
    case SecondHookDoes::CallNextWithNull:
      return CallNextHookEx(nullptr, code, wParam, lParam);
    case SecondHookDoes::SkipTheRest:
      return 0;
    case SecondHookDoes::UnhookFirst:
      UnhookWindowsHookEx(firstHook);
      break;
    case SecondHookDoes::UnhookItself:
      UnhookWindowsHookEx(secondHook);
      break;
    case SecondHookDoes::CallNext:
      break;
  }
  return CallNextHookEx(secondHook, code, wParam, lParam);
}

LRESULT CALLBACK recordDispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message >= WM_USER || message == WM_NULL) {
    dispatched.push_back(message);
  }
  if (message == WM_USER + 10) {
    // A procedure that pumps: the hooks run again for what it retrieves.
    PostMessageW(window, WM_USER + 11, 0, 0);
    MSG inner{};
    while (PeekMessageW(&inner, nullptr, 0, 0, PM_REMOVE)) {
      DispatchMessageW(&inner);
    }
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

class GetMessageHooks : public testing::Test {
 protected:
  GetMessageHooks() : windowClass_(L"HookWindow", recordDispatch), window_(L"HookWindow", WS_POPUP) {
    usertest::pumpMessages();
    hookCalls.clear();
    dispatched.clear();
    secondHookDoes = SecondHookDoes::CallNext;
    firstHookNullifies = false;
  }
  ~GetMessageHooks() override {
    UnhookWindowsHookEx(firstHook);
    UnhookWindowsHookEx(secondHook);
  }

  WindowClass windowClass_;
  Window window_;
};

TEST_F(GetMessageHooks, SeeEveryRetrievalWithTheRemoveFlag) {
  const GetMessageHook hook(first);
  firstHook = hook.get();
  MSG message{};
  PostMessageW(window_, WM_USER + 1, 0, 0);
  GetMessageW(&message, nullptr, 0, 0);
  PostMessageW(window_, WM_USER + 2, 0, 0);
  PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE | PM_NOYIELD);
  PostMessageW(window_, WM_USER + 3, 0, 0);
  PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
  PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
  PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);
  PostThreadMessageW(GetCurrentThreadId(), WM_USER + 4, 0, 0);
  GetMessageW(&message, nullptr, 0, 0);
  PostQuitMessage(0);
  GetMessageW(&message, nullptr, 0, 0);
  EXPECT_FALSE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) << "an empty queue calls no hook";
  SendMessageW(window_, WM_USER + 5, 0, 0);
  EXPECT_EQ(hookCalls, (std::vector<HookCall>{{"first", PM_REMOVE, WM_USER + 1},
                                              {"first", PM_REMOVE, WM_USER + 2},
                                              {"first", 0, WM_USER + 3},
                                              {"first", 0, WM_USER + 3},
                                              {"first", PM_REMOVE, WM_USER + 3},
                                              {"first", PM_REMOVE, WM_USER + 4},
                                              {"first", PM_REMOVE, WM_QUIT}}))
      << "sent messages do not pass the hooks";
}

TEST_F(GetMessageHooks, ANullifiedMessageReachesTheCallerAndTheProcedureAsWmNull) {
  const GetMessageHook hook(first);
  firstHook = hook.get();
  firstHookNullifies = true;
  PostMessageW(window_, WM_USER + 4, 44, 0);
  MSG message{};
  EXPECT_EQ(GetMessageW(&message, nullptr, 0, 0), 1);
  EXPECT_EQ(message.message, static_cast<UINT>(WM_NULL));
  EXPECT_EQ(message.wParam, 44u);
  EXPECT_EQ(message.hwnd, window_.get());
  DispatchMessageW(&message);
  EXPECT_EQ(dispatched, (std::vector<UINT>{WM_NULL}));

  PostMessageW(window_, WM_USER + 5, 0, 0);
  ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(message.message, static_cast<UINT>(WM_NULL));
  firstHookNullifies = false;
  ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(message.message, static_cast<UINT>(WM_USER + 5)) << "the queued message itself was not changed";
}

TEST_F(GetMessageHooks, NewestRunsFirstAndDecidesWhetherOlderOnesRun) {
  const GetMessageHook older(first);
  firstHook = older.get();
  const GetMessageHook newer(second);
  secondHook = newer.get();
  const struct {
    SecondHookDoes does;
    std::vector<std::string> ran;
  } cases[] = {
      {SecondHookDoes::CallNext, {"second", "first"}},
      {SecondHookDoes::CallNextWithNull, {"second", "first"}},
      {SecondHookDoes::SkipTheRest, {"second"}},
  };
  for (const auto& [does, ran] : cases) {
    secondHookDoes = does;
    hookCalls.clear();
    dispatched.clear();
    PostMessageW(window_, WM_USER + 6, 0, 0);
    usertest::pumpMessages();
    std::vector<std::string> names;
    for (const HookCall& call : hookCalls) {
      names.push_back(call.hook);
    }
    EXPECT_EQ(names, ran);
    EXPECT_EQ(dispatched, (std::vector<UINT>{WM_USER + 6})) << "the message is delivered either way";
  }
  EXPECT_EQ(CallNextHookEx(nullptr, HC_ACTION, 0, 0), 0) << "outside any hook";
}

TEST_F(GetMessageHooks, CanBeRemovedWhileTheChainRuns) {
  firstHook = SetWindowsHookExW(WH_GETMESSAGE, first, nullptr, GetCurrentThreadId());
  secondHook = SetWindowsHookExW(WH_GETMESSAGE, second, nullptr, GetCurrentThreadId());
  secondHookDoes = SecondHookDoes::UnhookFirst;
  PostMessageW(window_, WM_USER + 7, 0, 0);
  usertest::pumpMessages();
  EXPECT_EQ(hookCalls, (std::vector<HookCall>{{"second", PM_REMOVE, WM_USER + 7}})) << "the removed hook is skipped";
  EXPECT_FALSE(UnhookWindowsHookEx(firstHook)) << "already removed";
  EXPECT_TRUE(UnhookWindowsHookEx(secondHook));

  hookCalls.clear();
  firstHook = SetWindowsHookExW(WH_GETMESSAGE, first, nullptr, GetCurrentThreadId());
  secondHook = SetWindowsHookExW(WH_GETMESSAGE, second, nullptr, GetCurrentThreadId());
  secondHookDoes = SecondHookDoes::UnhookItself;
  PostMessageW(window_, WM_USER + 8, 0, 0);
  usertest::pumpMessages();
  EXPECT_EQ(hookCalls, (std::vector<HookCall>{{"second", PM_REMOVE, WM_USER + 8}, {"first", PM_REMOVE, WM_USER + 8}}))
      << "a hook that removed itself still passes the message on";
  EXPECT_TRUE(UnhookWindowsHookEx(firstHook));
}

TEST_F(GetMessageHooks, UnhookingTwiceFailsWithInvalidHookHandle) {
  const HHOOK hook = SetWindowsHookExW(WH_GETMESSAGE, first, nullptr, GetCurrentThreadId());
  ASSERT_NE(hook, nullptr);
  EXPECT_TRUE(UnhookWindowsHookEx(hook));
  SetLastError(0);
  EXPECT_FALSE(UnhookWindowsHookEx(hook));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HOOK_HANDLE));
}

TEST_F(GetMessageHooks, AGlobalHookNeedsAModule) {
  SetLastError(0);
  EXPECT_EQ(SetWindowsHookExW(WH_GETMESSAGE, first, nullptr, 0), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_HOOK_NEEDS_HMOD));
}

TEST_F(GetMessageHooks, RunAgainForMessagesRetrievedInsideAProcedure) {
  const GetMessageHook hook(first);
  firstHook = hook.get();
  PostMessageW(window_, WM_USER + 10, 0, 0);
  usertest::pumpMessages();
  EXPECT_EQ(hookCalls, (std::vector<HookCall>{{"first", PM_REMOVE, WM_USER + 10}, {"first", PM_REMOVE, WM_USER + 11}}));
  EXPECT_EQ(dispatched, (std::vector<UINT>{WM_USER + 10, WM_USER + 11}));
}

LRESULT CALLBACK passOn(int code, WPARAM wParam, LPARAM lParam) {
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

// A thread's hooks go when it ends, and only its own.
TEST(GetMessageHook, HooksOnlyItsOwnThread) {
  hookCalls.clear();
  const GetMessageHook hook(first);
  firstHook = hook.get();
  std::thread([] {
    ASSERT_NE(SetWindowsHookExW(WH_GETMESSAGE, passOn, nullptr, GetCurrentThreadId()), nullptr);
    PostThreadMessageW(GetCurrentThreadId(), WM_USER + 12, 0, 0);
    MSG message{};
    PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);
  }).join();
  EXPECT_TRUE(hookCalls.empty());
  PostThreadMessageW(GetCurrentThreadId(), WM_USER + 13, 0, 0);
  MSG message{};
  EXPECT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(hookCalls, (std::vector<HookCall>{{"first", PM_REMOVE, WM_USER + 13}}))
      << "the hook outlives the other thread's";
}

} // namespace
