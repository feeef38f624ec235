// The window tree: parents, owners, ancestors, z-order, enumeration, visibility and the thread and
// process a window belongs to.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "window_test_support.h"
#include "wine_deviation.h"

namespace {

using usertest::Window;
using usertest::WindowClass;

std::vector<HWND> enumerated;

BOOL CALLBACK collect(HWND window, LPARAM stopAfter) {
  enumerated.push_back(window);
  return stopAfter == 0 || static_cast<LPARAM>(enumerated.size()) < stopAfter;
}

// P with children A then B; A has the child A1.
class WindowTree : public testing::Test {
 protected:
  WindowTree()
      : windowClass_(L"TreeWindow"),
        parent_(L"TreeWindow", WS_OVERLAPPEDWINDOW),
        a_(L"TreeWindow", WS_CHILD | WS_VISIBLE, parent_, 1),
        b_(L"TreeWindow", WS_CHILD | WS_VISIBLE, parent_, 2),
        a1_(L"TreeWindow", WS_CHILD | WS_VISIBLE, a_, 3) {
    enumerated.clear();
  }

  WindowClass windowClass_;
  Window parent_;
  Window a_;
  Window b_;
  Window a1_;
};

TEST_F(WindowTree, EnumChildWindowsGoesDepthFirstInCreationOrder) {
  EXPECT_TRUE(EnumChildWindows(parent_, collect, 0));
  EXPECT_EQ(enumerated, (std::vector<HWND>{a_, a1_, b_}));
  EXPECT_EQ(GetWindow(parent_, GW_CHILD), a_.get());
  EXPECT_EQ(GetWindow(a_, GW_HWNDNEXT), b_.get());
  EXPECT_EQ(GetWindow(b_, GW_HWNDPREV), a_.get());
  EXPECT_EQ(GetWindow(b_, GW_HWNDNEXT), nullptr);
}

TEST_F(WindowTree, EnumChildWindowsStopsWhenTheCallbackSaysSo) {
  const struct {
    LPARAM stopAfter;
    std::vector<HWND> seen;
  } cases[] = {{1, {a_}}, {2, {a_, a1_}}};
  for (const auto& [stopAfter, seen] : cases) {
    enumerated.clear();
    SetLastError(0xdead);
    EXPECT_FALSE(EnumChildWindows(parent_, collect, stopAfter));
    EXPECT_EQ(enumerated, seen);
    EXPECT_EQ(GetLastError(), 0xdeadu);
  }
}

TEST_F(WindowTree, EnumChildWindowsOfAWindowWithoutChildrenCallsNothing) {
  EXPECT_FALSE(EnumChildWindows(b_, collect, 0));
  EXPECT_TRUE(enumerated.empty());
}

// Documented Windows: a child window destroyed before its turn is not enumerated; the rest still are,
// also when the window destroyed was not among those listed.
TEST(EnumChildWindows, SkipsWindowsDestroyedDuringTheEnumeration) {
  const WindowClass windowClass(L"EnumDestroyed");
  enum Which { a, a1, b, elsewhere };
  const struct {
    Which visited;
    Which destroyed;
    std::vector<Which> seen;
  } cases[] = {
      {a, b, {a, a1}},
      {a, a1, {a, b}},
      {a, elsewhere, {a, a1, b}},
      {a1, elsewhere, {a, a1, b}},
  };
  for (const auto& c : cases) {
    const Window parent(L"EnumDestroyed", WS_OVERLAPPEDWINDOW);
    const Window childA(L"EnumDestroyed", WS_CHILD, parent, 1);
    const Window childA1(L"EnumDestroyed", WS_CHILD, childA, 2);
    const Window childB(L"EnumDestroyed", WS_CHILD, parent, 3);
    const Window other(L"EnumDestroyed", WS_OVERLAPPEDWINDOW);
    const HWND windows[] = {childA, childA1, childB, other};
    struct Walk {
      HWND visited;
      HWND destroyed;
      std::vector<HWND> seen;
    } walk{windows[c.visited], windows[c.destroyed], {}};
    std::vector<HWND> expected;
    for (Which which : c.seen) expected.push_back(windows[which]);

    EXPECT_TRUE(EnumChildWindows(parent, [](HWND window, LPARAM parameter) {
      Walk& state = *reinterpret_cast<Walk*>(parameter);
      state.seen.push_back(window);
      if (window == state.visited) DestroyWindow(state.destroyed);
      return TRUE;
    }, reinterpret_cast<LPARAM>(&walk)));
    EXPECT_EQ(walk.seen, expected) << "window " << c.destroyed << " destroyed at window " << c.visited;
  }
}

TEST_F(WindowTree, ParentsAncestorsAndChildTests) {
  EXPECT_EQ(GetParent(a1_), a_.get());
  EXPECT_EQ(GetParent(parent_), nullptr);
  EXPECT_EQ(GetAncestor(parent_, GA_PARENT), GetDesktopWindow());
  EXPECT_EQ(GetAncestor(a1_, GA_ROOT), parent_.get());
  EXPECT_TRUE(IsChild(parent_, a1_));
  EXPECT_FALSE(IsChild(a_, b_));
  EXPECT_FALSE(IsChild(GetDesktopWindow(), parent_)) << "a top-level window is no child";
  EXPECT_EQ(SendMessageW(GetDesktopWindow(), WM_NULL, 0, 0), 0) << "the desktop window has a procedure too";
}

// SetParent links the window among the new parent's children on top, where a new child would go to the
// bottom, and takes its descendants along; its style stays.
TEST_F(WindowTree, SetParentMovesAWindowWithItsChildrenOnTopOfTheNewSiblings) {
  EXPECT_EQ(SetParent(b_, a_), parent_.get());
  EXPECT_EQ(GetParent(b_), a_.get());
  EXPECT_EQ(GetWindow(a_, GW_CHILD), b_.get());
  EXPECT_EQ(GetWindow(b_, GW_HWNDNEXT), a1_.get());
  EXPECT_TRUE(EnumChildWindows(parent_, collect, 0));
  EXPECT_EQ(enumerated, (std::vector<HWND>{a_, b_, a1_}));
  EXPECT_EQ(GetWindowLongW(b_, GWL_STYLE) & (WS_CHILD | WS_POPUP), WS_CHILD);

  EXPECT_EQ(SetParent(a_, parent_), parent_.get()) << "the parent it has already";
  EXPECT_EQ(SetParent(a1_, b_), a_.get());
  EXPECT_EQ(GetWindow(b_, GW_CHILD), a1_.get());
  EXPECT_EQ(GetWindow(b_, GW_HWNDNEXT), nullptr) << "b is a's only child now";
}

// A null parent is the desktop, HWND_MESSAGE the root of the message-only windows; WS_CHILD stays, so
// the window is a child of the desktop, and GetParent tells it.
TEST_F(WindowTree, SetParentToTheDesktopOrAmongMessageOnlyWindowsAndBack) {
  EXPECT_EQ(SetParent(b_, nullptr), parent_.get());
  EXPECT_EQ(GetAncestor(b_, GA_PARENT), GetDesktopWindow());
  EXPECT_EQ(GetParent(b_), GetDesktopWindow());
  EXPECT_EQ(SetParent(b_, HWND_MESSAGE), GetDesktopWindow());
  const HWND messageRoot = GetAncestor(b_, GA_PARENT);
  EXPECT_NE(messageRoot, nullptr);
  EXPECT_NE(messageRoot, GetDesktopWindow());
  EXPECT_EQ(SetParent(b_, parent_), messageRoot);
  EXPECT_TRUE(EnumChildWindows(parent_, collect, 0));
  EXPECT_EQ(enumerated, (std::vector<HWND>{b_, a_, a1_}));
}

// The window is placed on top with SetWindowPos, which asks it first, when it is already linked among
// its new siblings (whether WM_WINDOWPOSCHANGED follows for a place that did not change is
// SetWindowPos's own matter).
std::vector<std::pair<HWND, HWND>> parentAndTopChildWhenAsked;

LRESULT CALLBACK seeWhereItIsWhenAsked(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_WINDOWPOSCHANGING) {
    const HWND parent = GetParent(window);
    parentAndTopChildWhenAsked.emplace_back(parent, GetWindow(parent, GW_CHILD));
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

TEST(SetParent, AsksTheWindowAboutItsNewPlaceOnceItIsThere) {
  const WindowClass windowClass(L"Reparented", seeWhereItIsWhenAsked);
  const Window first(L"Reparented", WS_POPUP);
  const Window second(L"Reparented", WS_POPUP);
  const Window sibling(L"Reparented", WS_CHILD, second);
  const Window child(L"Reparented", WS_CHILD, first);
  parentAndTopChildWhenAsked.clear();
  EXPECT_EQ(SetParent(child, second), first.get());
  EXPECT_EQ(parentAndTopChildWhenAsked, (std::vector<std::pair<HWND, HWND>>{{second, child}}));
}

TEST_F(WindowTree, SetParentRefusesWindowsThatAreGoneAndParentsBelowTheWindow) {
  HWND gone = nullptr;
  { gone = Window(L"TreeWindow", WS_CHILD, parent_).get(); }
  const struct {
    HWND child;
    HWND parent;
    DWORD error;
  } cases[] = {
      {gone, parent_, ERROR_INVALID_WINDOW_HANDLE},
      {nullptr, parent_, ERROR_INVALID_WINDOW_HANDLE},
      {a_, gone, ERROR_INVALID_WINDOW_HANDLE},
      {a_, a_, ERROR_INVALID_PARAMETER},
      {a_, a1_, ERROR_INVALID_PARAMETER},
      {parent_, a1_, ERROR_INVALID_PARAMETER},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.child << " under " << c.parent);
    SetLastError(0xdead);
    EXPECT_EQ(SetParent(c.child, c.parent), nullptr);
    EXPECT_EQ(GetLastError(), c.error);
  }
  EXPECT_EQ(GetParent(a_), parent_.get());
  EXPECT_EQ(GetParent(a1_), a_.get());
  EXPECT_EQ(GetAncestor(parent_, GA_PARENT), GetDesktopWindow());
}

TEST_F(WindowTree, OwnedPopupsReportTheirOwnerAsParent) {
  const Window popup(L"TreeWindow", WS_POPUP, a1_);
  EXPECT_EQ(GetWindow(popup, GW_OWNER), parent_.get()) << "the owner is the top-level window";
  EXPECT_EQ(GetParent(popup), parent_.get());
  EXPECT_EQ(GetAncestor(popup, GA_PARENT), GetDesktopWindow());
  EXPECT_EQ(GetAncestor(popup, GA_ROOTOWNER), parent_.get());
  const Window ownedOverlapped(L"TreeWindow", WS_OVERLAPPED, parent_);
  EXPECT_EQ(GetParent(ownedOverlapped), nullptr) << "only pop-ups report their owner";
}

TEST_F(WindowTree, ChildWindowsAreInvisibleWhileAnAncestorIsHidden) {
  EXPECT_FALSE(IsWindowVisible(a_));
  EXPECT_FALSE(IsWindowVisible(a1_));
  ShowWindow(parent_, SW_SHOWNOACTIVATE);
  EXPECT_TRUE(IsWindowVisible(a_));
  EXPECT_TRUE(IsWindowVisible(a1_));
  ShowWindow(a_, SW_HIDE);
  EXPECT_FALSE(IsWindowVisible(a1_));
  EXPECT_NE(GetWindowLongW(a1_, GWL_STYLE) & WS_VISIBLE, 0) << "its own style is unchanged";
}

std::vector<std::pair<WPARAM, LPARAM>> showMessages;

LRESULT CALLBACK recordShow(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SHOWWINDOW) {
    showMessages.emplace_back(wParam, lParam);
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

// lParam 0: the message comes from a ShowWindow call.
TEST(ShowWindow, SendsWmShowWindowWithTheNewVisibility) {
  const WindowClass windowClass(L"ShowWindowRecord", recordShow);
  const Window window(L"ShowWindowRecord", WS_POPUP);
  showMessages.clear();
  ShowWindow(window, SW_SHOWNOACTIVATE);
  ShowWindow(window, SW_HIDE);
  EXPECT_EQ(showMessages, (std::vector<std::pair<WPARAM, LPARAM>>{{TRUE, 0}, {FALSE, 0}}));
}

TEST_F(WindowTree, DisabledWindowsReportIt) {
  EXPECT_TRUE(IsWindowEnabled(b_));
  EXPECT_FALSE(EnableWindow(b_, FALSE)) << "it was enabled";
  EXPECT_FALSE(IsWindowEnabled(b_));
  EXPECT_TRUE(EnableWindow(b_, TRUE)) << "it was disabled";
}

TEST(EnumWindows, ListsTopLevelWindowsNewestFirstAndNeverMessageOnlyOnes) {
  const WindowClass windowClass(L"EnumTopLevel");
  const Window first(L"EnumTopLevel", WS_OVERLAPPEDWINDOW);
  const Window second(L"EnumTopLevel", WS_OVERLAPPEDWINDOW);
  const Window messageOnly(L"EnumTopLevel", 0, HWND_MESSAGE);
  const Window child(L"EnumTopLevel", WS_CHILD, first, 1);
  enumerated.clear();
  EXPECT_TRUE(EnumWindows(collect, 0));
  std::vector<HWND> ours;
  for (HWND window : enumerated) {
    if (window == first.get() || window == second.get() || window == messageOnly.get() || window == child.get()) {
      ours.push_back(window);
    }
  }
  EXPECT_EQ(ours, (std::vector<HWND>{second, first}));
  enumerated.clear();
  EXPECT_FALSE(EnumWindows(collect, 1));
  EXPECT_EQ(enumerated.size(), 1u);
}

// Documented Windows: a NULL parent makes EnumChildWindows do what EnumWindows does.
TEST(EnumChildWindows, NullParentEnumeratesTopLevelWindows) {
  SKIP_ON_WINE("EnumChildWindows with a NULL parent enumerates nothing and fails with "
               "ERROR_INVALID_WINDOW_HANDLE (documented: as EnumWindows)");
  const WindowClass windowClass(L"EnumNullParent");
  const Window window(L"EnumNullParent", WS_OVERLAPPEDWINDOW);
  const Window child(L"EnumNullParent", WS_CHILD, window, 1);
  enumerated.clear();
  EXPECT_TRUE(EnumChildWindows(nullptr, collect, 0));
  std::vector<HWND> topLevel;
  EnumWindows([](HWND found, LPARAM list) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(found);
    return TRUE;
  }, reinterpret_cast<LPARAM>(&topLevel));
  EXPECT_EQ(enumerated, topLevel);
}

TEST(WindowThreadProcessId, ReportsTheOwnerAndFailsForInvalidWindows) {
  const WindowClass windowClass(L"ThreadProcessId");
  const Window window(L"ThreadProcessId", WS_POPUP);
  DWORD processId = 0;
  EXPECT_EQ(GetWindowThreadProcessId(window, &processId), GetCurrentThreadId());
  EXPECT_EQ(processId, GetCurrentProcessId());
  EXPECT_EQ(GetWindowThreadProcessId(window, nullptr), GetCurrentThreadId());

  processId = 0xdead;
  SetLastError(0);
  EXPECT_EQ(GetWindowThreadProcessId(nullptr, &processId), 0u);
  EXPECT_EQ(processId, 0xdeadu) << "not written";
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));

  GetWindowThreadProcessId(GetDesktopWindow(), &processId);
  EXPECT_NE(processId, GetCurrentProcessId()) << "the desktop belongs to another process";
}

// While another thread makes and destroys its windows by the hundred, what this thread reads of them is
// each window's own thread and class name or nothing, never another window's; a window known to be
// destroyed reads as gone.
TEST(WindowThreadProcessId, ReadsOfWindowsAnotherThreadMakesAndDestroysAreTheirOwnOrNothing) {
  const std::wstring classNames[] = {L"ReadRace", L"ReadRaceWithALongerName"};
  const WindowClass shortNamed(classNames[0].c_str());
  const WindowClass longNamed(classNames[1].c_str());
  constexpr int rounds = 6;
  constexpr int perRound = 700;
  std::vector<HWND> made(rounds * perRound);  // each written before madeCount counts it
  std::atomic<int> madeCount = 0;
  std::atomic<int> destroyedCount = 0;
  std::atomic<DWORD> maker = 0;
  std::thread making([&] {
    maker = GetCurrentThreadId();
    for (int round = 0; round < rounds; ++round) {
      for (int index = round * perRound; index < (round + 1) * perRound; ++index) {
        made[index] = CreateWindowExW(0, classNames[index % 2].c_str(), L"", WS_POPUP, 0, 0, 9, 9, nullptr, nullptr,
                                      nullptr, nullptr);
        madeCount.store(index + 1, std::memory_order_release);
      }
      for (int index = round * perRound; index < (round + 1) * perRound; ++index) {
        DestroyWindow(made[index]);
        destroyedCount.store(index + 1, std::memory_order_release);
      }
    }
  });
  int aliveReads = 0;
  int wrongReads = 0;
  while (destroyedCount.load(std::memory_order_acquire) < rounds * perRound) {
    const int destroyed = destroyedCount.load(std::memory_order_acquire);
    const int count = madeCount.load(std::memory_order_acquire);
    for (int index = std::max(0, destroyed - 32); index < std::min(count, destroyed + 32); ++index) {
      DWORD processId = 0;
      const DWORD thread = GetWindowThreadProcessId(made[index], &processId);
      wchar_t name[64] = {};
      const int length = GetClassNameW(made[index], name, 64);
      if (index < destroyed) {
        wrongReads += thread != 0 || length != 0 || IsWindow(made[index]);
        continue;
      }
      wrongReads += thread != 0 && (thread != maker || processId != GetCurrentProcessId());
      wrongReads += length != 0 && name != classNames[index % 2];
      aliveReads += thread != 0 && length != 0;
    }
  }
  making.join();
  EXPECT_EQ(wrongReads, 0);
  EXPECT_GT(aliveReads, 0) << "the reads met windows alive";
}

TEST(DlgCtrlId, IsTheChildIdOrTheMenuValueAndZeroWithout) {
  const WindowClass windowClass(L"DlgCtrlId");
  const Window parent(L"DlgCtrlId", WS_OVERLAPPEDWINDOW);
  const Window child(L"DlgCtrlId", WS_CHILD, parent, 0x12345678);
  const Window popup(L"DlgCtrlId", WS_POPUP, parent);
  EXPECT_EQ(GetDlgCtrlID(child), 0x12345678);
  EXPECT_EQ(GetDlgCtrlID(parent), 0);
  EXPECT_EQ(GetDlgCtrlID(popup), 0);
  HWND destroyed = CreateWindowExW(0, L"DlgCtrlId", L"", WS_CHILD, 0, 0, 9, 9, parent, reinterpret_cast<HMENU>(5),
                                   nullptr, nullptr);
  DestroyWindow(destroyed);
  SetLastError(0);
  EXPECT_EQ(GetDlgCtrlID(destroyed), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
}

} // namespace
