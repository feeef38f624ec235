// comctl32 subclassing: the order of subclasses, reference data, removal at any time, the window
// procedure's restoration, and the limits on which windows may be subclassed.
#include <gtest/gtest.h>

#include <future>
#include <string>
#include <thread>
#include <vector>

#include "window_test_support.h"
#include "wine_deviation.h"

namespace {

using usertest::Window;
using usertest::WindowClass;

constexpr UINT probe = WM_USER + 50;

struct Call {
  std::string by;
  UINT_PTR id;
  DWORD_PTR refData;
  bool operator==(const Call& other) const { return by == other.by && id == other.id && refData == other.refData; }
};
void PrintTo(const Call& call, std::ostream* out) {
  *out << call.by << "#" << call.id << "(" << call.refData << ")";
}

std::vector<Call> calls;
bool secondRemovesItself = false;
bool secondRemovesFirst = false;

LRESULT CALLBACK original(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == probe) {
    calls.push_back(Call{"original", 0, 0});
    return 0x50;
  }
  if (message == WM_NCDESTROY) {
    calls.push_back(Call{"original:WM_NCDESTROY", 0, 0});
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK firstSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR ref) {
  if (message == probe) {
    calls.push_back(Call{"first", id, ref});
  }
  if (message == WM_NCDESTROY) {
    DWORD_PTR stillThere = 0;
    calls.push_back(
        Call{"first:WM_NCDESTROY", id, GetWindowSubclass(window, firstSubclass, id, &stillThere) ? 1u : 0u});
  }
  return DefSubclassProc(window, message, wParam, lParam);
}

LRESULT CALLBACK secondSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR ref) {
  if (message == probe) {
    calls.push_back(Call{"second", id, ref});
    if (secondRemovesItself) {
      EXPECT_TRUE(RemoveWindowSubclass(window, secondSubclass, id));
    }
    if (secondRemovesFirst) {
      EXPECT_TRUE(RemoveWindowSubclass(window, firstSubclass, 1));
    }
  }
  if (message == WM_NCDESTROY) {
    calls.push_back(Call{"second:WM_NCDESTROY", id, 0});
  }
  return DefSubclassProc(window, message, wParam, lParam);
}

class Subclassing : public testing::Test {
 protected:
  Subclassing() : windowClass_(L"SubclassWindow", original), window_(L"SubclassWindow", WS_OVERLAPPEDWINDOW) {
    calls.clear();
    secondRemovesItself = false;
    secondRemovesFirst = false;
  }

  std::vector<Call> probeCalls(LRESULT expected = 0x50) {
    calls.clear();
    EXPECT_EQ(SendMessageW(window_, probe, 0, 0), expected);
    return calls;
  }

  WindowClass windowClass_;
  Window window_;
};

TEST_F(Subclassing, NewestRunsFirstAndTheResultComesBackUp) {
  ASSERT_TRUE(SetWindowSubclass(window_, firstSubclass, 1, 100));
  EXPECT_NE(GetWindowLongPtrW(window_, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(original));
  ASSERT_TRUE(SetWindowSubclass(window_, secondSubclass, 2, 300));
  ASSERT_TRUE(SetWindowSubclass(window_, firstSubclass, 3, 400)) << "the same procedure with another id";
  EXPECT_EQ(probeCalls(),
            (std::vector<Call>{{"first", 3, 400}, {"second", 2, 300}, {"first", 1, 100}, {"original", 0, 0}}));
}

TEST_F(Subclassing, SettingAnExistingPairOnlyUpdatesItsReferenceDataInPlace) {
  ASSERT_TRUE(SetWindowSubclass(window_, firstSubclass, 1, 100));
  ASSERT_TRUE(SetWindowSubclass(window_, secondSubclass, 2, 300));
  ASSERT_TRUE(SetWindowSubclass(window_, firstSubclass, 1, 500));
  EXPECT_EQ(probeCalls(), (std::vector<Call>{{"second", 2, 300}, {"first", 1, 500}, {"original", 0, 0}}));
  DWORD_PTR refData = 0;
  EXPECT_TRUE(GetWindowSubclass(window_, firstSubclass, 1, &refData));
  EXPECT_EQ(refData, 500u);
  EXPECT_FALSE(GetWindowSubclass(window_, firstSubclass, 2, &refData));
}

TEST_F(Subclassing, ASubclassCanRemoveItselfWhileItRuns) {
  ASSERT_TRUE(SetWindowSubclass(window_, firstSubclass, 1, 100));
  ASSERT_TRUE(SetWindowSubclass(window_, secondSubclass, 2, 300));
  secondRemovesItself = true;
  EXPECT_EQ(probeCalls(), (std::vector<Call>{{"second", 2, 300}, {"first", 1, 100}, {"original", 0, 0}}))
      << "its DefSubclassProc still continues the chain";
  secondRemovesItself = false;
  EXPECT_EQ(probeCalls(), (std::vector<Call>{{"first", 1, 100}, {"original", 0, 0}}));
}

TEST_F(Subclassing, ASubclassRemovedByANewerOneIsSkippedAtOnce) {
  ASSERT_TRUE(SetWindowSubclass(window_, firstSubclass, 1, 100));
  ASSERT_TRUE(SetWindowSubclass(window_, secondSubclass, 2, 300));
  secondRemovesFirst = true;
  EXPECT_EQ(probeCalls(), (std::vector<Call>{{"second", 2, 300}, {"original", 0, 0}}));
}

TEST_F(Subclassing, RemovingTheLastRestoresTheWindowProcedure) {
  ASSERT_TRUE(SetWindowSubclass(window_, firstSubclass, 1, 100));
  SetLastError(0xdead);
  EXPECT_FALSE(RemoveWindowSubclass(window_, secondSubclass, 2)) << "never installed";
  EXPECT_FALSE(RemoveWindowSubclass(window_, firstSubclass, 99)) << "wrong id";
  EXPECT_EQ(GetLastError(), 0xdeadu);
  EXPECT_TRUE(RemoveWindowSubclass(window_, firstSubclass, 1));
  EXPECT_EQ(GetWindowLongPtrW(window_, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(original));
  EXPECT_FALSE(RemoveWindowSubclass(window_, firstSubclass, 1));
  EXPECT_EQ(probeCalls(), (std::vector<Call>{{"original", 0, 0}}));
  EXPECT_EQ(DefSubclassProc(window_, probe, 0, 0), 0) << "outside any subclass procedure";
}

TEST_F(Subclassing, SubclassesSeeWmNcDestroyBeforeTheWindowProcedure) {
  HWND window = CreateWindowExW(0, L"SubclassWindow", L"", WS_POPUP, 0, 0, 9, 9, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(SetWindowSubclass(window, firstSubclass, 1, 111));
  ASSERT_TRUE(SetWindowSubclass(window, secondSubclass, 2, 222));
  calls.clear();
  DestroyWindow(window);
  EXPECT_EQ(calls, (std::vector<Call>{{"second:WM_NCDESTROY", 2, 0},
                                      {"first:WM_NCDESTROY", 1, 1},
                                      {"original:WM_NCDESTROY", 0, 0}}))
      << "still registered during WM_NCDESTROY";
  EXPECT_FALSE(RemoveWindowSubclass(window, firstSubclass, 1)) << "gone with the window";
}

// Documented Windows: the subclassing helpers do not work across threads, and need a window.
TEST(SubclassingLimits, AnotherThreadsWindowOrNoWindowCannotBeSubclassed) {
  SKIP_ON_WINE("SetWindowSubclass succeeds for another thread's window and for an invalid handle "
               "(documented: not across threads; FALSE when not installed)");
  const WindowClass windowClass(L"SubclassOtherThread", original);
  std::promise<HWND> created;
  std::promise<void> done;
  std::thread owner([&] {
    created.set_value(
        CreateWindowExW(0, L"SubclassOtherThread", L"", WS_POPUP, 0, 0, 9, 9, nullptr, nullptr, nullptr, nullptr));
    done.get_future().wait();
  });
  const HWND other = created.get_future().get();
  EXPECT_FALSE(SetWindowSubclass(other, firstSubclass, 1, 1));
  EXPECT_EQ(GetWindowLongPtrW(other, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(original));
  EXPECT_FALSE(SetWindowSubclass(reinterpret_cast<HWND>(0x1234), firstSubclass, 1, 1));
  done.set_value();
  owner.join();
}

} // namespace
