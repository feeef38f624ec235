// DestroyWindow: the order of WM_DESTROY and WM_NCDESTROY, when handles become invalid, and what
// happens to messages for destroyed windows.
#include <gtest/gtest.h>

#include <future>
#include <map>
#include <thread>
#include <vector>

#include "window_test_support.h"

namespace {

using usertest::MessageLog;
using usertest::Received;
using usertest::Window;
using usertest::WindowClass;

// P with children C1 then C2; C1 has the child C11.
struct Family {
  HWND parent = nullptr;
  HWND first = nullptr;
  HWND second = nullptr;
  HWND grandchild = nullptr;
};
Family family;

struct Observation {
  bool selfValid;
  bool selfVisible;
  bool firstValid;
  bool secondValid;
  bool postToSelf;
};
std::map<std::pair<HWND, UINT>, Observation> observations;
HWND childAtParentDestroy = nullptr;

LRESULT CALLBACK observeDestruction(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY || message == WM_NCDESTROY) {
    MessageLog::record(window, message);
    const bool posted = message == WM_NCDESTROY && PostMessageW(window, WM_USER + 77, 0, 0);
    observations[{window, message}] = Observation{IsWindow(window) != FALSE, IsWindowVisible(window) != FALSE,
                                                  IsWindow(family.first) != FALSE, IsWindow(family.second) != FALSE,
                                                  posted};
    if (message == WM_DESTROY && window == family.parent) {
      childAtParentDestroy = GetWindow(window, GW_CHILD);
    }
  }
  if (message >= WM_USER) {
    ADD_FAILURE() << "a message for a destroyed window was delivered";
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

class Destruction : public testing::Test {
 protected:
  Destruction() : windowClass_(L"DestructionOrder", observeDestruction) {}

  void createFamily(DWORD visibility) {
    family.parent = CreateWindowExW(0, L"DestructionOrder", L"P", WS_OVERLAPPEDWINDOW | visibility, 0, 0, 200, 200,
                                    nullptr, nullptr, nullptr, nullptr);
    family.first = createChild(family.parent, 1, visibility);
    family.second = createChild(family.parent, 2, visibility);
    family.grandchild = createChild(family.first, 3, visibility);
    usertest::pumpMessages();
    observations.clear();
  }

  static HWND createChild(HWND parent, int id, DWORD visibility) {
    return CreateWindowExW(0, L"DestructionOrder", L"", WS_CHILD | visibility, 0, 0, 50, 50, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
  }

 private:
  WindowClass windowClass_;
};

TEST_F(Destruction, DestroyGoesParentFirstAndNcDestroyChildrenFirst) {
  for (const DWORD visibility : {0L, WS_VISIBLE}) {
    createFamily(static_cast<DWORD>(visibility));
    const MessageLog log({WM_DESTROY, WM_NCDESTROY});
    EXPECT_TRUE(DestroyWindow(family.parent));
    const std::vector<Received> expected = {
        {family.parent, WM_DESTROY},      {family.first, WM_DESTROY},        {family.grandchild, WM_DESTROY},
        {family.second, WM_DESTROY},      {family.grandchild, WM_NCDESTROY}, {family.first, WM_NCDESTROY},
        {family.second, WM_NCDESTROY},    {family.parent, WM_NCDESTROY},
    };
    EXPECT_EQ(log.received(), expected) << (visibility != 0 ? "visible" : "hidden");
    EXPECT_EQ(childAtParentDestroy, family.first) << "children are still there during the parent's WM_DESTROY";
  }
}

TEST_F(Destruction, HandlesStayValidUntilTheirOwnNcDestroyHasReturned) {
  createFamily(WS_VISIBLE);
  DestroyWindow(family.parent);
  for (const auto& [key, seen] : observations) {
    EXPECT_TRUE(seen.selfValid) << usertest::messageName(key.second);
    EXPECT_FALSE(seen.selfVisible) << usertest::messageName(key.second);
  }
  const Observation secondGone = observations.at({family.second, WM_NCDESTROY});
  EXPECT_FALSE(secondGone.firstValid) << "C1's WM_NCDESTROY has returned before C2's";
  const Observation parentGone = observations.at({family.parent, WM_NCDESTROY});
  EXPECT_FALSE(parentGone.firstValid);
  EXPECT_FALSE(parentGone.secondValid);
  EXPECT_TRUE(parentGone.postToSelf) << "posting during WM_NCDESTROY succeeds";
  for (HWND window : {family.parent, family.first, family.second, family.grandchild}) {
    EXPECT_FALSE(IsWindow(window));
  }
}

TEST_F(Destruction, MessagesForDestroyedWindowsAreDroppedOrRefused) {
  createFamily(0);
  ASSERT_TRUE(PostMessageW(family.parent, WM_USER + 1, 0, 0));
  ASSERT_TRUE(PostMessageW(family.second, WM_USER + 2, 0, 0));
  DestroyWindow(family.parent);
  MSG message{};
  EXPECT_FALSE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) << "posted before destruction, never delivered";

  SetLastError(0);
  EXPECT_FALSE(PostMessageW(family.parent, WM_USER + 3, 0, 0));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
  SetLastError(0);
  EXPECT_EQ(SendMessageW(family.parent, WM_USER + 4, 0, 0), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
  // DestroyWindow fails and sets a last error, as documented; which error is not documented (Wine gives
  // ERROR_ACCESS_DENIED, our layer ERROR_INVALID_WINDOW_HANDLE; Windows is unverified), so none is pinned.
  SetLastError(0);
  EXPECT_FALSE(DestroyWindow(family.parent));
  EXPECT_NE(GetLastError(), 0u);
}

TEST(DestroyWindow, CloseDestroysThroughDefWindowProc) {
  const WindowClass windowClass(L"DestructionClose", MessageLog::procedure);
  const MessageLog log({WM_CLOSE, WM_DESTROY, WM_NCDESTROY});
  HWND window = CreateWindowExW(0, L"DestructionClose", L"", WS_POPUP, 0, 0, 9, 9, nullptr, nullptr, nullptr, nullptr);
  SendMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(log.received(),
            (std::vector<Received>{{window, WM_CLOSE}, {window, WM_DESTROY}, {window, WM_NCDESTROY}}));
}

TEST(DestroyWindow, RefusesAnotherThreadsWindow) {
  const WindowClass windowClass(L"DestructionOtherThread");
  std::promise<HWND> created;
  std::promise<void> done;
  std::thread owner([&] {
    HWND window = CreateWindowExW(0, L"DestructionOtherThread", L"", WS_POPUP, 0, 0, 9, 9, nullptr, nullptr, nullptr,
                                  nullptr);
    created.set_value(window);
    done.get_future().wait();
    DestroyWindow(window);
  });
  const HWND other = created.get_future().get();
  SetLastError(0);
  EXPECT_FALSE(DestroyWindow(other));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_TRUE(IsWindow(other));
  done.set_value();
  owner.join();
  EXPECT_FALSE(IsWindow(other));
}

TEST(DestroyWindow, WindowsGoWhenTheirThreadEnds) {
  const WindowClass windowClass(L"DestructionThreadEnd");
  HWND window = nullptr;
  std::thread([&] {
    window = CreateWindowExW(0, L"DestructionThreadEnd", L"", WS_POPUP, 0, 0, 9, 9, nullptr, nullptr, nullptr,
                             nullptr);
  }).join();
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(IsWindow(window));
}

bool destroyWhenSizing = false;

LRESULT CALLBACK destroyWhenSized(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCALCSIZE && destroyWhenSizing) {
    DestroyWindow(window);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

// A window its own WM_NCCALCSIZE destroys is gone: moving it fails rather than reporting success.
TEST(DestroyWindow, ASetWindowPosThatDestroysTheWindowFails) {
  const WindowClass windowClass(L"DestroyedWhenSized", destroyWhenSized);
  const HWND window = CreateWindowExW(0, L"DestroyedWhenSized", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                      GetModuleHandleW(nullptr), nullptr);
  ASSERT_TRUE(IsWindow(window));
  destroyWhenSizing = true;
  EXPECT_FALSE(SetWindowPos(window, nullptr, 0, 0, 50, 50, SWP_NOZORDER | SWP_NOACTIVATE));
  destroyWhenSizing = false;
  EXPECT_FALSE(IsWindow(window));
}

} // namespace
