// Window rectangles, coordinates, SetWindowPos and finding windows by point.
#include <gtest/gtest.h>

#include <vector>

#include "window_test_support.h"

namespace {

using usertest::MessageLog;
using usertest::Received;
using usertest::Window;
using usertest::WindowClass;

RECT windowRect(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect;
}

TEST(WindowRect, ChildRectanglesAreInScreenCoordinates) {
  const WindowClass windowClass(L"GeometryRects");
  const Window popup(L"GeometryRects", WS_POPUP | WS_VISIBLE, nullptr, 0, RECT{100, 50, 400, 250});
  const Window child(L"GeometryRects", WS_CHILD | WS_VISIBLE, popup, 5, RECT{10, 20, 18, 28});
  EXPECT_EQ(windowRect(popup), (RECT{100, 50, 400, 250}));
  EXPECT_EQ(windowRect(child), (RECT{110, 70, 118, 78}));
  RECT client{};
  GetClientRect(child, &client);
  EXPECT_EQ(client, (RECT{0, 0, 8, 8}));

  const Window framed(L"GeometryRects", WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, 0, RECT{100, 50, 400, 250});
  const Window framedChild(L"GeometryRects", WS_CHILD | WS_VISIBLE, framed, 6, RECT{10, 20, 18, 28});
  POINT origin{0, 0};
  ClientToScreen(framed, &origin);
  EXPECT_EQ(origin.x, 104);
  EXPECT_EQ(origin.y, 73);
  EXPECT_EQ(windowRect(framedChild), (RECT{114, 93, 122, 101}));
  POINT point{114, 93};
  ScreenToClient(framedChild, &point);
  EXPECT_EQ(point.x, 0);
  EXPECT_EQ(point.y, 0);
}

WINDOWPOS lastChanged{};  // the WINDOWPOS of the latest WM_WINDOWPOSCHANGED

LRESULT CALLBACK trackPosition(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  MessageLog::record(window, message);
  if (message == WM_WINDOWPOSCHANGED) lastChanged = *reinterpret_cast<const WINDOWPOS*>(lParam);
  return DefWindowProcW(window, message, wParam, lParam);
}

TEST(SetWindowPos, MovesAndResizesWithPositionMessages) {
  const WindowClass windowClass(L"GeometryMove", trackPosition);
  const Window parent(L"GeometryMove", WS_POPUP | WS_VISIBLE, nullptr, 0, RECT{0, 0, 300, 300});
  const Window child(L"GeometryMove", WS_CHILD | WS_VISIBLE, parent, 1, RECT{0, 0, 10, 10});
  MessageLog log({WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE});
  EXPECT_TRUE(SetWindowPos(child, nullptr, 20, 30, 40, 50, SWP_NOZORDER | SWP_NOACTIVATE));
  EXPECT_EQ(log.received(), (std::vector<Received>{{child, WM_WINDOWPOSCHANGING},
                                                   {child, WM_WINDOWPOSCHANGED},
                                                   {child, WM_MOVE},
                                                   {child, WM_SIZE}}));
  EXPECT_EQ(windowRect(child), (RECT{20, 30, 60, 80}));

  // A move alone brings no WM_SIZE, a resize alone no WM_MOVE; WM_WINDOWPOSCHANGED has the new place.
  log.clear();
  EXPECT_TRUE(MoveWindow(child, 25, 30, 40, 50, TRUE));
  EXPECT_EQ(windowRect(child), (RECT{25, 30, 65, 80}));
  EXPECT_EQ(log.received(), (std::vector<Received>{{child, WM_WINDOWPOSCHANGING},
                                                   {child, WM_WINDOWPOSCHANGED},
                                                   {child, WM_MOVE}}));
  log.clear();
  EXPECT_TRUE(SetWindowPos(child, nullptr, 0, 0, 12, 13, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE));
  EXPECT_EQ(windowRect(child), (RECT{25, 30, 37, 43}));
  EXPECT_EQ(log.received(), (std::vector<Received>{{child, WM_WINDOWPOSCHANGING},
                                                   {child, WM_WINDOWPOSCHANGED},
                                                   {child, WM_SIZE}}));
  EXPECT_EQ(lastChanged.x, 25);
  EXPECT_EQ(lastChanged.y, 30);
  EXPECT_TRUE(SetWindowPos(child, nullptr, 5, 6, 0, 0, SWP_NOZORDER | SWP_NOSIZE | SWP_NOACTIVATE));
  EXPECT_EQ(lastChanged.cx, 12);
  EXPECT_EQ(lastChanged.cy, 13);
}

// The children of a window, top first.
std::vector<HWND> childOrder(HWND parent) {
  std::vector<HWND> order;
  for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    order.push_back(child);
  }
  return order;
}

TEST(SetWindowPos, ChangesTheZOrderUnlessToldNotTo) {
  const WindowClass windowClass(L"GeometryZOrder");
  const Window parent(L"GeometryZOrder", WS_POPUP);
  const Window first(L"GeometryZOrder", WS_CHILD, parent, 1);
  const Window second(L"GeometryZOrder", WS_CHILD, parent, 2);
  const Window third(L"GeometryZOrder", WS_CHILD, parent, 3);
  const UINT zOrderOnly = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
  EXPECT_TRUE(SetWindowPos(second, HWND_TOP, 0, 0, 0, 0, zOrderOnly));
  EXPECT_EQ(childOrder(parent), (std::vector<HWND>{second, first, third}));
  EXPECT_TRUE(SetWindowPos(second, first, 0, 0, 0, 0, zOrderOnly));
  EXPECT_EQ(childOrder(parent), (std::vector<HWND>{first, second, third}));
  EXPECT_TRUE(SetWindowPos(third, first, 0, 0, 0, 0, zOrderOnly));
  EXPECT_EQ(childOrder(parent), (std::vector<HWND>{first, third, second})) << "right below the window given";
  EXPECT_TRUE(SetWindowPos(first, HWND_BOTTOM, 0, 0, 0, 0, zOrderOnly));
  EXPECT_EQ(childOrder(parent), (std::vector<HWND>{third, second, first}));
  EXPECT_TRUE(SetWindowPos(first, HWND_TOP, 0, 0, 0, 0, zOrderOnly | SWP_NOZORDER));
  EXPECT_EQ(childOrder(parent), (std::vector<HWND>{third, second, first}));
  SetLastError(0);
  EXPECT_FALSE(SetWindowPos(reinterpret_cast<HWND>(0x12340), nullptr, 0, 0, 1, 1, SWP_NOZORDER));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
  SetLastError(0);
  EXPECT_FALSE(SetWindowPos(first, reinterpret_cast<HWND>(0x12340), 0, 0, 0, 0, zOrderOnly))
      << "a window to go after that does not exist";
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
}

// Windows works in 32-bit ints: mapping a point wraps, a rectangle made from an origin and a size ends at
// the largest int, and SetWindowPos clamps positions to -32768..32767 and sizes to 0..32767.
TEST(WindowCoordinates, StayWithinAnIntAsWindowsKeepsThem) {
  const WindowClass windowClass(L"GeometryLimits");
  const Window popup(L"GeometryLimits", WS_POPUP | WS_VISIBLE, nullptr, 0, RECT{100, 100, 300, 300});
  POINT point{2147483647, -2147483647 - 1};
  ASSERT_TRUE(ClientToScreen(popup, &point));
  EXPECT_EQ(point.x, -2147483549);
  EXPECT_EQ(point.y, -2147483548);
  ASSERT_TRUE(ScreenToClient(popup, &point));
  EXPECT_EQ(point.x, 2147483647);
  EXPECT_EQ(point.y, -2147483647 - 1);

  struct Case {
    int x, y, cx, cy;
    RECT expected;
  };
  const Case cases[] = {
      {0, 0, 2147483647, 2147483647, RECT{0, 0, 32767, 32767}},
      {2147483600, 2147483600, 100, 100, RECT{32767, 32767, 32867, 32867}},
      {-2147483647 - 1, -2147483647 - 1, 100, 100, RECT{-32768, -32768, -32668, -32668}},
      {0, 0, 40000, 70000, RECT{0, 0, 32767, 32767}},
      {0, 0, -5, -7, RECT{0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.cx << "x" << c.cy);
    ASSERT_TRUE(SetWindowPos(popup, nullptr, c.x, c.y, c.cx, c.cy, SWP_NOZORDER | SWP_NOACTIVATE));
    EXPECT_EQ(windowRect(popup), c.expected);
  }
  // The popup is at (0, 0) now.
  const Window distant(CreateWindowExW(0, L"GeometryLimits", L"", WS_CHILD | WS_VISIBLE, 2147483600, 10, 100, 100, popup,
                                   nullptr, GetModuleHandleW(nullptr), nullptr));
  EXPECT_EQ(windowRect(distant), (RECT{2147483600, 10, 2147483647, 110})) << "created there, not clamped";
  const Window negative(CreateWindowExW(0, L"GeometryLimits", L"", WS_CHILD | WS_VISIBLE, 10, 20, -5, -7, popup, nullptr,
                                        GetModuleHandleW(nullptr), nullptr));
  EXPECT_EQ(windowRect(negative), (RECT{10, 20, 10, 20})) << "a negative size is none";
}

TEST(WindowFromPoint, FindsTheDeepestVisibleWindowUnderThePoint) {
  const WindowClass windowClass(L"GeometryHit");
  const Window top(L"GeometryHit", WS_POPUP | WS_VISIBLE, nullptr, 0, RECT{500, 500, 700, 700});
  const Window child(L"GeometryHit", WS_CHILD | WS_VISIBLE, top, 1, RECT{10, 10, 110, 110});
  const Window grandchild(L"GeometryHit", WS_CHILD | WS_VISIBLE, child, 2, RECT{10, 10, 20, 20});
  const Window hidden(L"GeometryHit", WS_CHILD, top, 3, RECT{150, 150, 190, 190});
  EXPECT_EQ(WindowFromPoint(POINT{525, 525}), grandchild.get());
  EXPECT_EQ(WindowFromPoint(POINT{515, 515}), child.get());
  EXPECT_EQ(WindowFromPoint(POINT{660, 660}), top.get()) << "hidden windows are passed over";
  EXPECT_EQ(ChildWindowFromPoint(top, POINT{160, 160}), hidden.get()) << "but not by ChildWindowFromPoint";
  EXPECT_EQ(ChildWindowFromPoint(top, POINT{15, 15}), child.get()) << "which looks one level down";
  EXPECT_EQ(ChildWindowFromPoint(top, POINT{5, 5}), top.get());
  EXPECT_EQ(ChildWindowFromPoint(top, POINT{500, 5}), nullptr);
}

} // namespace
