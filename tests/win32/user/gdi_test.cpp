// gdi32: fonts, regions, window regions, device contexts and MulDiv.
#include <gtest/gtest.h>

#include <cwchar>
#include <vector>

#include "window_test_support.h"
#include "wine_deviation.h"

namespace {

using usertest::GdiObject;
using usertest::Window;
using usertest::WindowClass;

TEST(Fonts, RecordEveryArgumentAndLiveUntilDeleted) {
  SetLastError(0xdead);
  const HFONT font = CreateFontW(-12, 3, 4, 5, FW_BOLD, TRUE, FALSE, TRUE, 1, 2, 3, 4, 5, L"Microsoft YaHei UI");
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(GetLastError(), 0xdeadu);
  EXPECT_EQ(GetObjectType(font), static_cast<DWORD>(OBJ_FONT));
  EXPECT_EQ(GetObjectW(font, 0, nullptr), static_cast<int>(sizeof(LOGFONTW)));
  LOGFONTW info{};
  ASSERT_EQ(GetObjectW(font, sizeof info, &info), static_cast<int>(sizeof info));
  EXPECT_EQ(info.lfHeight, -12);
  EXPECT_EQ(info.lfWidth, 3);
  EXPECT_EQ(info.lfEscapement, 4);
  EXPECT_EQ(info.lfOrientation, 5);
  EXPECT_EQ(info.lfWeight, FW_BOLD);
  EXPECT_EQ(info.lfItalic, TRUE);
  EXPECT_EQ(info.lfUnderline, FALSE);
  EXPECT_EQ(info.lfStrikeOut, TRUE);
  EXPECT_EQ(info.lfCharSet, 1);
  EXPECT_EQ(info.lfOutPrecision, 2);
  EXPECT_EQ(info.lfClipPrecision, 3);
  EXPECT_EQ(info.lfQuality, 4);
  EXPECT_EQ(info.lfPitchAndFamily, 5);
  EXPECT_STREQ(info.lfFaceName, L"Microsoft YaHei UI") << "kept although no such face is installed";

  EXPECT_TRUE(DeleteObject(font));
  SetLastError(0xdead);
  EXPECT_FALSE(DeleteObject(font));
  EXPECT_EQ(GetLastError(), 0xdeadu);
  EXPECT_EQ(GetObjectType(font), 0u);
  EXPECT_FALSE(DeleteObject(nullptr));
}

TEST(Fonts, FaceNamesAreCutToThirtyOneCharactersAndMayBeMissing) {
  const GdiObject<HFONT> longName(CreateFontW(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, 1, 0, 0, 0, 0,
                                              L"ThisFaceNameIsWayTooLongForLF_FACESIZE_32chars_xx"));
  LOGFONTW info{};
  GetObjectW(longName.get(), sizeof info, &info);
  EXPECT_EQ(std::wcslen(info.lfFaceName), 31u);
  const GdiObject<HFONT> noName(CreateFontW(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, 1, 0, 0, 0, 0, nullptr));
  EXPECT_NE(noName.get(), nullptr);
}

TEST(StockObjects, SurviveDeleteObject) {
  const HGDIOBJ guiFont = GetStockObject(DEFAULT_GUI_FONT);
  ASSERT_NE(guiFont, nullptr);
  EXPECT_TRUE(DeleteObject(guiFont));
  EXPECT_EQ(GetObjectType(guiFont), static_cast<DWORD>(OBJ_FONT));
}

TEST(ScreenDc, ReportsTheDefaultDpi) {
  const HDC screen = GetDC(nullptr);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSY), 96);
  EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSX), 96);
  EXPECT_EQ(ReleaseDC(nullptr, screen), 1);
  EXPECT_EQ(ReleaseDC(nullptr, reinterpret_cast<HDC>(0x1234)), 0) << "not a device context";
}

TEST(MulDiv, RoundsHalfAwayFromZeroAndFailsWithMinusOne) {
  const struct {
    int number, numerator, denominator, result;
  } cases[] = {{9, 96, 72, 12}, {-9, 96, 72, -12}, {5, 1, 2, 3}, {-5, 1, 2, -3}, {5, 1, -2, -3},
               {7, 3, 10, 2},   {1, 1, 0, -1},     {0x7FFFFFFF, 2, 1, -1}, {11, 120, 96, 14}};
  for (const auto& [number, numerator, denominator, result] : cases) {
    EXPECT_EQ(MulDiv(number, numerator, denominator), result) << number << " * " << numerator << " / " << denominator;
  }
}

TEST(Regions, ReportTheirComplexityAndBox) {
  const struct {
    HRGN region;
    int complexity;
    RECT box;
  } cases[] = {
      {CreateRectRgn(1, 1, 5, 5), SIMPLEREGION, {1, 1, 5, 5}},
      {CreateRectRgn(5, 5, 1, 1), SIMPLEREGION, {1, 1, 5, 5}},
      {CreateRectRgn(0, 0, 0, 0), NULLREGION, {0, 0, 0, 0}},
      {CreateEllipticRgn(0, 0, 9, 9), COMPLEXREGION, {0, 0, 8, 8}},
  };
  for (const auto& [region, complexity, box] : cases) {
    const GdiObject<HRGN> owned(region);
    RECT found{-1, -1, -1, -1};
    EXPECT_EQ(GetObjectType(region), static_cast<DWORD>(OBJ_REGION));
    EXPECT_EQ(GetRgnBox(region, &found), complexity);
    EXPECT_EQ(found.left, box.left);
    EXPECT_EQ(found.top, box.top);
    EXPECT_EQ(found.right, box.right);
    EXPECT_EQ(found.bottom, box.bottom);
  }
}

class WindowRegions : public testing::Test {
 protected:
  WindowRegions()
      : windowClass_(L"RegionWindow"),
        parent_(L"RegionWindow", WS_POPUP | WS_VISIBLE, nullptr, 0, RECT{100, 50, 400, 250}),
        child_(L"RegionWindow", WS_CHILD | WS_VISIBLE, parent_, 5, RECT{10, 20, 18, 28}),
        copy_(CreateRectRgn(0, 0, 1, 1)) {}

  WindowClass windowClass_;
  Window parent_;
  Window child_;
  GdiObject<HRGN> copy_;
};

TEST_F(WindowRegions, AreCopiedOutAndRemovedWithNull) {
  SetLastError(0xdead);
  EXPECT_EQ(GetWindowRgn(child_, copy_.get()), ERROR) << "no region yet";
  EXPECT_EQ(GetLastError(), 0xdeadu);
  EXPECT_EQ(SetWindowRgn(child_, nullptr, TRUE), 1);
  GdiObject<HRGN> ellipse(CreateEllipticRgn(0, 0, 9, 9));
  ASSERT_EQ(SetWindowRgn(child_, ellipse.release(), TRUE), 1);
  EXPECT_EQ(GetWindowRgn(child_, copy_.get()), COMPLEXREGION);
  RECT box{};
  GetRgnBox(copy_.get(), &box);
  EXPECT_EQ(box.right, 8);
  EXPECT_EQ(GetWindowRgnBox(child_, &box), COMPLEXREGION);
  EXPECT_EQ(SetWindowRgn(child_, nullptr, TRUE), 1);
  EXPECT_EQ(GetWindowRgn(child_, copy_.get()), ERROR);
}

// Windows documents that SetWindowRgn sends WM_WINDOWPOSCHANGING and WM_WINDOWPOSCHANGED, with redraw or
// without; the window keeps its place and size.
TEST(WindowRegionMessages, TheWindowIsToldOfItsNewShapeThroughThePositionMessages) {
  const WindowClass windowClass(L"RegionMessages", usertest::MessageLog::procedure);
  const Window window(L"RegionMessages", WS_POPUP | WS_VISIBLE, nullptr, 0, RECT{10, 20, 60, 90});
  for (const BOOL redraw : {TRUE, FALSE}) {
    const usertest::MessageLog log({WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED});
    ASSERT_EQ(SetWindowRgn(window.get(), CreateRectRgn(0, 0, 20, 20), redraw), 1);
    const std::vector<usertest::Received> expected{{window.get(), WM_WINDOWPOSCHANGING},
                                                   {window.get(), WM_WINDOWPOSCHANGED}};
    EXPECT_EQ(log.received(), expected) << "redraw " << redraw;
    RECT place{};
    GetWindowRect(window.get(), &place);
    EXPECT_EQ(place.left, 10);
    EXPECT_EQ(place.top, 20);
    EXPECT_EQ(place.right, 60);
    EXPECT_EQ(place.bottom, 90);
  }
}

// Without bRedraw the reshaped window is left as it was: nothing of it is to be painted.
TEST_F(WindowRegions, WithoutRedrawNothingIsToBePainted) {
  usertest::pumpMessages();
  ValidateRect(child_, nullptr);
  ASSERT_EQ(SetWindowRgn(child_, CreateEllipticRgn(0, 0, 7, 7), FALSE), 1);
  RECT update{};
  EXPECT_FALSE(GetUpdateRect(child_, &update, FALSE));
}

// Windows documents that the system owns the region from a successful SetWindowRgn on, without copying
// it, and deletes it when it is no longer needed: when the window takes another region or none, or is
// destroyed.
TEST_F(WindowRegions, SuccessGivesTheRegionToTheWindowAndFailureLeavesIt) {
  const GdiObject<HRGN> kept(CreateRectRgn(1, 1, 5, 5));
  SetLastError(0);
  EXPECT_EQ(SetWindowRgn(reinterpret_cast<HWND>(0x12340), kept.get(), TRUE), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
  EXPECT_EQ(GetObjectType(kept.get()), static_cast<DWORD>(OBJ_REGION)) << "still the caller's";
  SetLastError(0);
  EXPECT_EQ(GetWindowRgn(reinterpret_cast<HWND>(0x12340), copy_.get()), ERROR);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
  EXPECT_EQ(GetWindowRgn(child_, nullptr), ERROR);

  SKIP_ON_WINE("SetWindowRgn copies the region and deletes the caller's object at once "
               "(documented: the system owns the region, without a copy, until it is no longer needed)");
  const HRGN given = CreateRectRgn(1, 1, 5, 5);
  ASSERT_EQ(SetWindowRgn(child_, given, FALSE), 1);
  EXPECT_EQ(GetObjectType(given), static_cast<DWORD>(OBJ_REGION)) << "alive, the window's";
  EXPECT_EQ(GetWindowRgn(child_, copy_.get()), SIMPLEREGION);
  const HRGN next = CreateRectRgn(0, 0, 3, 3);
  ASSERT_EQ(SetWindowRgn(child_, next, FALSE), 1);
  EXPECT_EQ(GetObjectType(given), 0u) << "replaced";
  ASSERT_EQ(SetWindowRgn(child_, nullptr, FALSE), 1);
  EXPECT_EQ(GetObjectType(next), 0u) << "taken away";
  const HRGN destroyedWithItsWindow = CreateRectRgn(0, 0, 2, 2);
  {
    const Window shaped(L"RegionWindow", WS_CHILD | WS_VISIBLE, parent_, 6, RECT{0, 0, 8, 8});
    ASSERT_EQ(SetWindowRgn(shaped, destroyedWithItsWindow, FALSE), 1);
  }
  EXPECT_EQ(GetObjectType(destroyedWithItsWindow), 0u) << "its window destroyed";
}

TEST_F(WindowRegions, LimitWhereTheWindowIsHit) {
  ASSERT_EQ(SetWindowRgn(parent_, CreateRectRgn(0, 0, 100, 100), FALSE), 1);
  EXPECT_EQ(WindowFromPoint(POINT{150, 100}), parent_.get());
  EXPECT_NE(WindowFromPoint(POINT{350, 200}), parent_.get()) << "outside the region";
}

} // namespace
