// FontStop from script: what it gives back, what it leaves alone, and a stop that cannot finish keeping
// everything for the next one.

#ifndef _WIN32
#include <win32_desktop.h>
#endif
#include "font_testing.h"
#include "wine_deviation.h"

namespace {

using FontStop = FontTest;

TEST_F(FontStop, AFontTheOwnerSetIsLeftAlone) {
  const HWND dialog = desktop->dialog(L"Tool");
  const HWND owned = desktop->control(dialog, L"Edit");
  const HWND restored = desktop->control(dialog, L"Edit");
  EXPECT_TRUE(fontApply(dialog));
  const HFONT ownerFont = CreateFontW(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Arial");
  SendMessageW(owned, WM_SETFONT, reinterpret_cast<WPARAM>(ownerFont), TRUE);
  EXPECT_TRUE(fontStop());
  EXPECT_EQ(fontOf(owned), ownerFont);
  EXPECT_EQ(fontOf(restored), desktop->dialogFont());
  DeleteObject(ownerFont);
}

// A control of another process embedded in the dialog, and one of ours that is gone by the stop.
TEST_F(FontStop, ControlsThatAreGoneOrForeignAreLeftAlone) {
  const HWND dialog = desktop->dialog(L"Tool");
  const HWND closed = desktop->control(dialog, L"Edit");
  const HWND foreign = foreignChild(*desktop, dialog, L"Edit");
  const HWND restored = desktop->control(dialog, L"Edit");
  EXPECT_TRUE(fontApply(dialog));
  DestroyWindow(closed);
  EXPECT_TRUE(fontStop());
  EXPECT_EQ(fontOf(restored), desktop->dialogFont());
  SKIP_ON_WINE(win32test::fontMessagesStayInTheirProcess);
  EXPECT_EQ(fontOf(foreign), nullptr) << "no font went to the other process's control";
}

#ifndef _WIN32  // only our layer can make a window of this process another process's
// A control that was ours when the pass recorded it and now names another process's window (on Windows,
// a handle that was reused) gets no message.
TEST_F(FontStop, ARecordedControlThatNowBelongsToAnotherProcessIsLeftAlone) {
  const HWND dialog = desktop->dialog(L"Tool");
  const HWND turned = desktop->control(dialog, L"Edit");
  const HWND restored = desktop->control(dialog, L"Edit");
  EXPECT_TRUE(fontApply(dialog));
  const HFONT ui = fontOf(restored);
  win32ctl::setOtherProcess(turned, true);
  EXPECT_TRUE(fontStop());
  EXPECT_EQ(fontOf(turned), ui) << "no message went to the other process's window";
  EXPECT_EQ(fontOf(restored), desktop->dialogFont());
}
#endif

TEST_F(FontStop, AHungControlFailsTheStopWhichKeepsEverythingUntilItRecovers) {
  const HWND dialog = desktop->dialog(L"Tool");
  ControlOfAnotherThread hung(dialog, L"Edit", desktop->dialogFont());
  const HWND answering = desktop->control(dialog, L"Edit");
  EXPECT_TRUE(fontApply(dialog));
  const HFONT ui = fontOf(hung.window());
  fontBeginScope();
  hung.hang();
  EXPECT_FALSE(fontStop());
  EXPECT_EQ(fontOf(answering), desktop->dialogFont()) << "the others are restored all the same";
  EXPECT_TRUE(fontInfo(ui)) << "the UI font stays while a control may still show it";
  EXPECT_EQ(fontCount(), 1);
  EXPECT_EQ(fontScopeDepth(), 1);
  EXPECT_TRUE(fontQtDirty());
  hung.recover();
  EXPECT_TRUE(fontStop());
  EXPECT_EQ(fontOf(hung.window()), desktop->dialogFont());
  EXPECT_FALSE(fontInfo(ui));
  EXPECT_EQ(fontCount(), 0);
  EXPECT_EQ(fontScopeDepth(), 0);
  EXPECT_FALSE(fontQtDirty());
}

TEST_F(FontStop, AControlThatDoesNotTakeItsFontInTimeFailsTheStop) {
  const HWND dialog = desktop->dialog(L"Tool");
  ControlOfAnotherThread hung(dialog, L"Edit", desktop->dialogFont());
  EXPECT_TRUE(fontApply(dialog));
  const HFONT ui = fontOf(hung.window());
  hung.hangAtSetFont();
  EXPECT_FALSE(fontStop());
  EXPECT_TRUE(fontInfo(ui)) << "the UI font stays while the control may still show it";
  EXPECT_EQ(fontCount(), 1);
  hung.recover();
  EXPECT_TRUE(fontStop());
  EXPECT_EQ(fontOf(hung.window()), desktop->dialogFont());
  EXPECT_FALSE(fontInfo(ui));
}

TEST_F(FontStop, AUiFontThatCannotBeDeletedFailsTheStopWhichKeepsEverything) {
  const HWND control = desktop->control(desktop->dialog(L"Tool"), L"Edit");
  EXPECT_TRUE(fontApply(control));
  const HFONT ui = fontOf(control);
  failNextCalls(InjectedFault::DeleteObject, 1);
  EXPECT_FALSE(fontStop());
  EXPECT_TRUE(fontInfo(ui));
  EXPECT_EQ(fontCount(), 1);
  EXPECT_TRUE(fontQtDirty());
  EXPECT_EQ(fontOf(control), desktop->dialogFont());
  EXPECT_TRUE(fontStop());
  EXPECT_FALSE(fontInfo(ui));
  EXPECT_TRUE(fontApply(control)) << "a new UI font is made";
  EXPECT_NE(fontOf(control), desktop->dialogFont());
}

// A stop forgets what it restored: a control that shows the next UI font without a pass having given it
// (its tool copied the font from a sibling) is left alone by the next stop.
TEST_F(FontStop, TheNextStopLeavesAControlRestoredBeforeAlone) {
  const HWND restored = desktop->control(desktop->dialog(L"First tool"), L"Edit");
  EXPECT_TRUE(fontApply(restored));
  EXPECT_TRUE(fontStop());
  ASSERT_EQ(fontOf(restored), desktop->dialogFont());

  const HWND sibling = desktop->control(desktop->dialog(L"Second tool"), L"Edit");
  EXPECT_TRUE(fontApply(sibling));
  SendMessageW(restored, WM_SETFONT, reinterpret_cast<WPARAM>(fontOf(sibling)), FALSE);
  const FontMessages watch(restored);
  EXPECT_TRUE(fontStop());
  EXPECT_EQ(watch.setFontCount(), 0);
  EXPECT_EQ(fontOf(sibling), desktop->dialogFont());
}

TEST_F(FontStop, DiscardsOpenScopesAlsoWithoutAFont) {
  fontBeginScope();
  fontBeginScope();
  EXPECT_TRUE(fontStop());
  EXPECT_EQ(fontScopeDepth(), 0);
  EXPECT_TRUE(fontStart());
  fontBeginScope();
  EXPECT_TRUE(fontStop());
  EXPECT_EQ(fontScopeDepth(), 0);
}

}  // namespace
