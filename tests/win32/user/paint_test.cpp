// WM_PAINT: when it is generated, its place behind posted messages, validation and erasing.
#include <gtest/gtest.h>

#include <vector>

#include "window_test_support.h"

namespace {

using usertest::Window;
using usertest::WindowClass;

enum class PaintBy { BeginEndPaint, DefWindowProc, Nothing };
PaintBy paintBy = PaintBy::BeginEndPaint;
int paints = 0;
int erasures = 0;
BOOL eraseSeenInPaint = FALSE;

LRESULT CALLBACK painter(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    ++paints;
    switch (paintBy) {
      case PaintBy::BeginEndPaint: {
        PAINTSTRUCT paint{};
        BeginPaint(window, &paint);
        eraseSeenInPaint = paint.fErase;
        EndPaint(window, &paint);
        return 0;
      }
      case PaintBy::Nothing:
        return 0;
      case PaintBy::DefWindowProc:
        break;
    }
  }
  if (message == WM_ERASEBKGND) {
    ++erasures;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

std::vector<UINT> retrieveAll() {
  std::vector<UINT> messages;
  MSG message{};
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    messages.push_back(message.message);
    DispatchMessageW(&message);
  }
  return messages;
}

class Painting : public testing::Test {
 protected:
  Painting()
      : windowClass_(L"PaintWindow", painter),
        window_(L"PaintWindow", WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, 0, RECT{0, 0, 200, 200}) {
    paintBy = PaintBy::BeginEndPaint;
    usertest::pumpMessages();
    paints = 0;
    erasures = 0;
  }

  WindowClass windowClass_;
  Window window_;
};

TEST_F(Painting, ComesAfterEveryPostedMessageAndOnlyWhileInvalid) {
  PostMessageW(window_, WM_USER + 1, 0, 0);
  InvalidateRect(window_, nullptr, FALSE);
  PostMessageW(window_, WM_USER + 2, 0, 0);
  EXPECT_EQ(retrieveAll(), (std::vector<UINT>{WM_USER + 1, WM_USER + 2, WM_PAINT}));
  EXPECT_EQ(paints, 1);
}

TEST_F(Painting, IsNotRemovedByRetrievalButByValidation) {
  InvalidateRect(window_, nullptr, FALSE);
  MSG message{};
  ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(message.message, static_cast<UINT>(WM_PAINT));
  ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
  ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) << "still there, undispatched";
  EXPECT_EQ(message.message, static_cast<UINT>(WM_PAINT));

  paintBy = PaintBy::Nothing;
  DispatchMessageW(&message);
  ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) << "a procedure that does not validate sees it again";
  EXPECT_EQ(message.message, static_cast<UINT>(WM_PAINT));

  paintBy = PaintBy::DefWindowProc;
  DispatchMessageW(&message);
  RECT update{};
  EXPECT_FALSE(GetUpdateRect(window_, &update, FALSE)) << "DefWindowProcW validates";
  EXPECT_FALSE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(Painting, APaintFilterTakesThePaintAheadOfPostedMessages) {
  PostMessageW(window_, WM_USER + 5, 0, 0);
  InvalidateRect(window_, nullptr, FALSE);
  MSG message{};
  ASSERT_TRUE(PeekMessageW(&message, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE));
  EXPECT_EQ(message.message, static_cast<UINT>(WM_PAINT));
  DispatchMessageW(&message);
  EXPECT_EQ(retrieveAll(), (std::vector<UINT>{WM_USER + 5}));
}

TEST_F(Painting, HiddenWindowsAreNeverPainted) {
  const Window hidden(L"PaintWindow", WS_OVERLAPPEDWINDOW, nullptr, 0, RECT{0, 0, 100, 100});
  usertest::pumpMessages();
  paints = 0;
  EXPECT_TRUE(InvalidateRect(hidden, nullptr, FALSE));
  RECT update{};
  EXPECT_FALSE(GetUpdateRect(hidden, &update, FALSE));
  retrieveAll();
  EXPECT_EQ(paints, 0);
  ShowWindow(hidden, SW_SHOWNOACTIVATE);
  retrieveAll();
  EXPECT_EQ(paints, 1) << "showing a window makes it paint";
  ShowWindow(hidden, SW_HIDE);
  retrieveAll();
  paints = 0;
  SetWindowPos(hidden, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  retrieveAll();
  EXPECT_EQ(paints, 1) << "and so does showing it with SetWindowPos";
}

TEST_F(Painting, UpdateWindowSendsThePaintAtOnce) {
  InvalidateRect(window_, nullptr, FALSE);
  EXPECT_TRUE(UpdateWindow(window_));
  EXPECT_EQ(paints, 1);
  MSG message{};
  EXPECT_FALSE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
  EXPECT_TRUE(UpdateWindow(window_));
  EXPECT_EQ(paints, 1) << "nothing to paint, nothing sent";
}

TEST_F(Painting, TheUpdateRectGrowsWithInvalidationAndShrinksWithValidation) {
  const RECT first{10, 10, 20, 20};
  const RECT second{30, 5, 40, 15};
  InvalidateRect(window_, &first, FALSE);
  InvalidateRect(window_, &second, FALSE);
  RECT update{};
  ASSERT_TRUE(GetUpdateRect(window_, &update, FALSE));
  EXPECT_EQ(update.left, 10);
  EXPECT_EQ(update.top, 5);
  EXPECT_EQ(update.right, 40);
  EXPECT_EQ(update.bottom, 20);
  ValidateRect(window_, &second);
  ASSERT_TRUE(GetUpdateRect(window_, &update, FALSE));
  EXPECT_EQ(update.right, 20);
  ValidateRect(window_, nullptr);
  EXPECT_FALSE(GetUpdateRect(window_, &update, FALSE));
}

TEST_F(Painting, TheUpdateRectShrinksWithTheWindow) {
  InvalidateRect(window_, nullptr, FALSE);
  ASSERT_TRUE(SetWindowPos(window_, nullptr, 0, 0, 100, 100, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW));
  RECT client{};
  GetClientRect(window_, &client);
  RECT update{};
  ASSERT_TRUE(GetUpdateRect(window_, &update, FALSE));
  EXPECT_EQ(update.left, 0);
  EXPECT_EQ(update.top, 0);
  EXPECT_EQ(update.right, client.right);
  EXPECT_EQ(update.bottom, client.bottom);
}

TEST_F(Painting, BeginPaintErasesWhenAskedAndReportsWhatIsLeftToErase) {
  InvalidateRect(window_, nullptr, TRUE);
  retrieveAll();
  EXPECT_EQ(erasures, 1);
  EXPECT_TRUE(eraseSeenInPaint) << "the class has no brush, so DefWindowProcW did not erase";

  const WindowClass brushed(L"PaintBrushed", painter, 0, reinterpret_cast<HBRUSH>(6));
  const Window window(L"PaintBrushed", WS_POPUP | WS_VISIBLE, nullptr, 0, RECT{0, 0, 50, 50});
  retrieveAll();
  InvalidateRect(window, nullptr, TRUE);
  retrieveAll();
  EXPECT_FALSE(eraseSeenInPaint) << "the class brush erased the background";
  InvalidateRect(window, nullptr, FALSE);
  erasures = 0;
  retrieveAll();
  EXPECT_EQ(erasures, 0);

  // With no window named, every window is invalidated and erased, whatever the erase flag says.
  erasures = 0;
  EXPECT_TRUE(InvalidateRect(nullptr, nullptr, FALSE));
  retrieveAll();
  EXPECT_GE(erasures, 2);
}

} // namespace
