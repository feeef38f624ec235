// FontStart and FontApply from script: the UI font, the controls an apply pass gives it to, the fonts
// it records, the descendant limit, re-entry and every failure.
#ifndef _WIN32
#include <win32_desktop.h>
#endif
#include <hostctl/host_control.h>
#include <hostctl/script_calls.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "font_testing.h"
#include "wine_deviation.h"

namespace {

using Fault = InjectedFault;

constexpr std::array<const wchar_t*, 17> fontClasses = {
    L"Static",
    L"Button",
    L"Edit",
    L"CustEdit",
    L"CustButton",
    L"ComboBox",
    L"ComboLBox",
    L"ListBox",
    L"SysListView32",
    L"SysTreeView32",
    L"SysHeader32",
    L"SysTabControl32",
    L"SysLink",
    L"LINKCTRL_WINDOWCLASS",
    L"CustStatus",
    L"msctls_statusbar32",
    L"tooltips_class32",
};

using FontApply = FontTest;

#ifndef _WIN32  // only our layer can set the screen's DPI
TEST_F(FontApply, TheUiFontIsNinePointsOfTheScreensVerticalResolution) {
  const struct {
    int dpi;
    LONG height;
  } cases[] = {{96, -12}, {144, -18}, {300, -38}};  // 37.5 rounds away from zero
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dpi);
    ASSERT_TRUE(fontStop());
    win32ctl::setScreenDpi(c.dpi);
    const std::size_t objects = gdiObjectCount();
    EXPECT_TRUE(fontStart());
    EXPECT_TRUE(fontStart()) << "a font that exists is kept";
    EXPECT_EQ(gdiObjectCount(), objects + 1) << "one font, and the screen DC went back";
    const std::optional<LOGFONTW> font = fontInfo(uiFont());
    ASSERT_TRUE(font);
    EXPECT_EQ(font->lfHeight, c.height);
    EXPECT_EQ(font->lfWidth, 0);
    EXPECT_EQ(font->lfEscapement, 0);
    EXPECT_EQ(font->lfOrientation, 0);
    EXPECT_EQ(font->lfWeight, FW_NORMAL);
    EXPECT_EQ(font->lfItalic + font->lfUnderline + font->lfStrikeOut, 0);
    EXPECT_EQ(font->lfCharSet, DEFAULT_CHARSET);
    EXPECT_EQ(font->lfOutPrecision + font->lfClipPrecision + font->lfQuality + font->lfPitchAndFamily, 0);
    EXPECT_STREQ(font->lfFaceName, L"Microsoft YaHei UI");
  }
}
#endif

TEST_F(FontApply, FontStartFailsWithoutAScreenDcOrAFont) {
  for (const Fault fault : {Fault::GetDC, Fault::CreateFont}) {
    const std::size_t objects = gdiObjectCount();
    failNextCalls(fault, 1);
    EXPECT_FALSE(fontStart());
    EXPECT_EQ(gdiObjectCount(), objects);
  }
  EXPECT_TRUE(fontStart()) << "a later start creates the font";
}

// A dialog as a script tool opens it: one control of each font class, and windows of other classes,
// some of them nested in a panel. A watch on each window of another class shows a font sent to it (a
// rich-edit control answers WM_GETFONT with no font whatever it was given).
TEST_F(FontApply, APassGivesTheFontToTheFontClassesOnlyAndStopGivesTheOldFontsBack) {
  const HWND dialog = desktop->dialog(L"Tool");
  const HWND panel = desktop->panel(dialog);
  std::vector<HWND> controls;
  for (size_t index = 0; index < fontClasses.size(); ++index) {
    controls.push_back(desktop->control(index % 2 ? panel : dialog, fontClasses[index]));
  }
  const HWND systemFontStatic = desktop->control(panel, L"Static");
  SendMessageW(systemFontStatic, WM_SETFONT, 0, FALSE);
  const std::pair<const wchar_t*, HWND> others[] = {
      {L"RICHEDIT50W", desktop->control(dialog, L"RICHEDIT50W")},
      {L"RichEdit20W", desktop->control(panel, L"RichEdit20W")},
      {L"a Qt window", desktop->qtWindow(panel)},
      {L"ButtonBox", desktop->window(dialog, L"ButtonBox")},
      {L"the panel", panel},
  };
  std::vector<std::unique_ptr<FontMessages>> otherWatches;
  for (const auto& [name, other] : others) otherWatches.push_back(std::make_unique<FontMessages>(other));

  EXPECT_TRUE(fontApply(dialog));
  const HFONT ui = fontOf(controls[0]);
  ASSERT_NE(ui, desktop->dialogFont());
  for (size_t index = 0; index < controls.size(); ++index) {
    EXPECT_TRUE(showsFont(controls[index], ui)) << fontClasses[index];
  }
  EXPECT_EQ(fontOf(systemFontStatic), ui);
  EXPECT_EQ(fontCount(), 1);
  EXPECT_EQ(fontPasses(), 1);
  EXPECT_TRUE(fontQtDirty());

  EXPECT_TRUE(fontStop());
  for (size_t index = 0; index + 1 < controls.size(); ++index) {
    EXPECT_EQ(fontOf(controls[index]), desktop->dialogFont()) << fontClasses[index];
  }
  // The tooltip shows a copy of every font it is given, so it never shows the UI font itself: it keeps
  // its copy, a live font, when the UI font is deleted.
  const std::optional<LOGFONTW> tooltipFont = fontInfo(fontOf(controls.back()));
  ASSERT_TRUE(tooltipFont);
  EXPECT_STREQ(tooltipFont->lfFaceName, L"Microsoft YaHei UI");
  EXPECT_EQ(fontOf(systemFontStatic), nullptr) << "the system font is given back as null";
  EXPECT_FALSE(fontInfo(ui)) << "the UI font is deleted";
  EXPECT_EQ(fontCount(), 0);
  EXPECT_EQ(fontPasses(), 1) << "passes are never reset";
  EXPECT_FALSE(fontQtDirty());
  for (size_t index = 0; index < otherWatches.size(); ++index) {
    EXPECT_EQ(otherWatches[index]->setFontCount(), 0) << others[index].first;
  }
}

// A class name is a font class only as a whole: one that differs from a font class in its last
// character, or has a character more, gets no font.
TEST_F(FontApply, ANameThatOnlyBeginsLikeAFontClassGetsNoFont) {
  const HWND dialog = desktop->dialog(L"Tool");
  std::vector<std::pair<std::wstring, HWND>> nearNames;
  for (const wchar_t* fontClass : fontClasses) {
    std::wstring lastChanged = fontClass;
    lastChanged.back() = L'#';
    for (const std::wstring& name : {lastChanged, std::wstring(fontClass) + L"1"}) {
      nearNames.emplace_back(name, desktop->window(dialog, name.c_str()));
      SendMessageW(nearNames.back().second, WM_SETFONT, reinterpret_cast<WPARAM>(desktop->dialogFont()), FALSE);
    }
  }
  const HWND control = desktop->control(dialog, L"Static");

  EXPECT_TRUE(fontApply(dialog));
  ASSERT_NE(fontOf(control), desktop->dialogFont());
  for (const auto& [name, window] : nearNames) EXPECT_EQ(fontOf(window), desktop->dialogFont()) << name;
}

TEST_F(FontApply, ASecondPassChangesNothingAndStopStillRestoresTheFirstFonts) {
  const HWND dialog = desktop->dialog(L"Tool");
  std::vector<HWND> controls;
  std::vector<std::unique_ptr<FontMessages>> watches;
  for (const wchar_t* className : {L"Edit", L"CustButton", L"SysListView32", L"CustStatus"}) {
    controls.push_back(desktop->control(dialog, className));
    watches.push_back(std::make_unique<FontMessages>(controls.back()));
  }
  EXPECT_TRUE(fontApply(dialog));
  EXPECT_TRUE(fontApply(dialog));
  for (size_t index = 0; index < controls.size(); ++index) EXPECT_EQ(watches[index]->setFontCount(), 1) << index;
  EXPECT_EQ(fontCount(), 1);
  EXPECT_EQ(fontPasses(), 2);
  EXPECT_TRUE(fontStop());
  for (HWND control : controls) EXPECT_EQ(fontOf(control), desktop->dialogFont());
}

TEST_F(FontApply, AFontTheDialogSetAfterAPassIsRecordedByTheNextAndRestoredByStop) {
  const HWND dialog = desktop->dialog(L"Tool");
  const HWND changed = desktop->control(dialog, L"Edit");
  const HWND kept = desktop->control(dialog, L"Edit");
  EXPECT_TRUE(fontApply(dialog));
  const HFONT newer = CreateFontW(-14, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma");
  SendMessageW(changed, WM_SETFONT, reinterpret_cast<WPARAM>(newer), TRUE);
  EXPECT_TRUE(fontApply(dialog));
  EXPECT_EQ(fontOf(changed), fontOf(kept)) << "the UI font again";
  EXPECT_TRUE(fontStop());
  EXPECT_EQ(fontOf(changed), newer);
  EXPECT_EQ(fontOf(kept), desktop->dialogFont());
  DeleteObject(newer);
}

// The walk lists a panel's controls before the dialog's own later ones. Of two controls of the dialog,
// the one of the higher handle goes into the panel (handles need not ascend in the order windows are
// made), so that the one listed later has the lower handle.
TEST_F(FontApply, ControlsListedOutOfHandleOrderOverSeveralPassesGetTheirLatestFontBackOnce) {
  const HWND dialog = desktop->dialog(L"Tool");
  const HWND panel = desktop->panel(dialog);
  const HWND made[] = {desktop->control(dialog, L"Edit"), desktop->control(dialog, L"Static")};
  const auto [outer, inner] = std::minmax(made[0], made[1], std::less<HWND>());
  ASSERT_EQ(SetParent(inner, panel), dialog);
  const HWND untouched = desktop->control(panel, L"Button");
  EXPECT_TRUE(fontApply(dialog));
  const HFONT newer = CreateFontW(-14, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma");
  const HFONT newest = CreateFontW(-16, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma");
  SendMessageW(inner, WM_SETFONT, reinterpret_cast<WPARAM>(newer), TRUE);
  SendMessageW(outer, WM_SETFONT, reinterpret_cast<WPARAM>(newest), TRUE);
  EXPECT_TRUE(fontApply(dialog));
  std::vector<std::unique_ptr<FontMessages>> watches;
  for (HWND control : {outer, inner, untouched}) watches.push_back(std::make_unique<FontMessages>(control));
  EXPECT_TRUE(fontStop());
  EXPECT_EQ(fontOf(outer), newest);
  EXPECT_EQ(fontOf(inner), newer);
  EXPECT_EQ(fontOf(untouched), desktop->dialogFont());
  for (size_t index = 0; index < watches.size(); ++index) EXPECT_EQ(watches[index]->setFontCount(), 1) << index;
  watches.clear();
  DeleteObject(newer);
  DeleteObject(newest);
}

TEST_F(FontApply, FontApplyRefusesWindowsThatAreGoneOrForeign) {
  const HWND closed = desktop->dialog(L"Closed");
  DestroyWindow(closed);
  const HWND foreign = foreignWindow(*desktop, L"Other");
  const std::size_t objects = gdiObjectCount();
  for (HWND target : {HWND{nullptr}, closed, foreign}) EXPECT_FALSE(fontApply(target));
  EXPECT_EQ(fontPasses(), 0);
  EXPECT_EQ(fontCount(), 0);
  EXPECT_EQ(gdiObjectCount(), objects) << "no font was created";
}

// A control inside the dialog that belongs to another process (embedded there) is left alone, as the
// dialog's own controls around it are not.
TEST_F(FontApply, ADescendantOfAnotherProcessIsLeftAlone) {
  const HWND dialog = desktop->dialog(L"Tool");
  const HWND foreign = foreignChild(*desktop, dialog, L"Edit");
  const HWND own = desktop->control(dialog, L"Edit");
  EXPECT_TRUE(fontApply(dialog));
  EXPECT_NE(fontOf(own), desktop->dialogFont());
  SKIP_ON_WINE(win32test::fontMessagesStayInTheirProcess);
  EXPECT_EQ(fontOf(foreign), nullptr) << "no font went to the other process's control";
}

// EnumChildWindows lists the panel first and then its controls: the 2001st window listed is the last
// control, which keeps its font.
TEST_F(FontApply, APassHandlesTheFirst2000DescendantsListed) {
  const HWND dialog = desktop->dialog(L"Large");
  const std::vector<HWND> controls = desktop->controls(desktop->panel(dialog), L"Static", 2000);
  EXPECT_TRUE(fontApply(dialog));
  const HFONT ui = fontOf(controls.front());
  EXPECT_NE(ui, desktop->dialogFont());
  EXPECT_EQ(fontOf(controls[1998]), ui);
  EXPECT_EQ(fontOf(controls[1999]), desktop->dialogFont());
  EXPECT_TRUE(fontQtDirty());
}

TEST_F(FontApply, AControlThatDoesNotAnswerWmGetFontIsSkipped) {
  const HWND dialog = desktop->dialog(L"Tool");
  ControlOfAnotherThread hung(dialog, L"Edit", desktop->dialogFont());
  const HWND answering = desktop->control(dialog, L"Edit");
  hung.hang();
  EXPECT_TRUE(fontApply(dialog));
  EXPECT_NE(fontOf(answering), desktop->dialogFont());
  hung.recover();
  EXPECT_EQ(fontOf(hung.window()), desktop->dialogFont());
  EXPECT_TRUE(fontStop()) << "nothing was recorded for the skipped control";
}

TEST_F(FontApply, ANestedApplyOrStopFromAControlDuringAPassReturnsFalse) {
  const HWND dialog = desktop->dialog(L"Tool");
  const HWND first = desktop->control(dialog, L"Edit");
  const HWND second = desktop->control(dialog, L"Edit");
  const HWND other = desktop->control(desktop->dialog(L"Other"), L"Edit");
  Value* otherWindow = window(other);
  std::vector<Value*> nested;
  FontMessages watch(first);
  watch.onSetFont([&] {
    nested.push_back(hostctl::callFunction(bridge(), L"FontApply", {otherWindow}));
    nested.push_back(hostctl::callFunction(bridge(), L"FontStop", {}));
  });
  EXPECT_TRUE(fontApply(dialog));
  ASSERT_EQ(nested.size(), 2u);
  EXPECT_EQ(nested[0], &false_value) << "FontApply";
  EXPECT_EQ(nested[1], &false_value) << "FontStop";
  EXPECT_EQ(fontOf(second), fontOf(first)) << "the pass went on";
  EXPECT_EQ(fontOf(other), desktop->dialogFont());
  EXPECT_EQ(fontPasses(), 1);
  nested.clear();
  EXPECT_TRUE(fontStop());
  ASSERT_EQ(nested.size(), 2u) << "restoring sends WM_SETFONT too";
  EXPECT_EQ(nested[0], &false_value);
  EXPECT_EQ(nested[1], &false_value);
  EXPECT_EQ(fontOf(first), desktop->dialogFont());
  EXPECT_EQ(fontOf(second), desktop->dialogFont());
}

TEST_F(FontApply, AFontThatCannotBeCreatedFailsTheApplyAndChangesNothing) {
  const HWND dialog = desktop->dialog(L"Tool");
  const HWND control = desktop->control(dialog, L"Edit");
  for (const Fault fault : {Fault::GetDC, Fault::CreateFont}) {
    failNextCalls(fault, 1);
    EXPECT_EQ(scriptError([&] { fontApply(dialog); }), L"Native font apply failed");
  }
  EXPECT_EQ(fontCount(), 0);
  EXPECT_EQ(fontPasses(), 0);
  EXPECT_FALSE(fontQtDirty());
  EXPECT_EQ(fontOf(control), desktop->dialogFont());
  EXPECT_TRUE(fontApply(dialog)) << "and nothing is left over: a next pass runs";
}

// The window itself, or a descendant, answers WM_GETFONT and then hangs, so WM_SETFONT is not answered.
TEST_F(FontApply, AControlThatTakesNoFontFailsTheApplyAndKeepsWhatWasDone) {
  const HWND dialog = desktop->dialog(L"Tool");
  const HWND before = desktop->control(dialog, L"Edit");
  ControlOfAnotherThread hanging(dialog, L"Edit", desktop->dialogFont());
  const HWND after = desktop->control(dialog, L"Edit");
  hanging.hangAtSetFont();
  EXPECT_EQ(scriptError([&] { fontApply(dialog); }), L"Native font apply failed");
  EXPECT_NE(fontOf(before), desktop->dialogFont());
  EXPECT_EQ(fontOf(after), desktop->dialogFont()) << "the walk ended at the failing control";
  EXPECT_FALSE(fontQtDirty());
  EXPECT_EQ(fontCount(), 1);
  EXPECT_EQ(fontPasses(), 1);
  EXPECT_FALSE(fontStop()) << "the hung control does not answer";
  hanging.recover();

  const HWND panel = desktop->panel(dialog);
  ControlOfAnotherThread root(panel, L"Static", desktop->dialogFont());
  root.hangAtSetFont();
  EXPECT_EQ(scriptError([&] { fontApply(root.window()); }), L"Native font apply failed");
  EXPECT_EQ(fontCount(), 2) << "the failing window is a root";
  EXPECT_EQ(fontPasses(), 2);
  EXPECT_FALSE(fontStop());
  root.recover();
  EXPECT_TRUE(fontStop());
  for (HWND control : {before, hanging.window(), after, root.window()})
    EXPECT_EQ(fontOf(control), desktop->dialogFont());
}

TEST_F(FontApply, AFailedApplyLeavesTheQtMarkAsItWas) {
  const HWND dialog = desktop->dialog(L"Tool");
  ControlOfAnotherThread hanging(dialog, L"Edit", desktop->dialogFont());
  EXPECT_TRUE(fontApply(desktop->dialog(L"Other")));
  for (const bool dirty : {true, false}) {
    if (!dirty) call(L"FontQtHandles");
    ASSERT_EQ(fontQtDirty(), dirty);
    hanging.hangAtSetFont();
    EXPECT_EQ(scriptError([&] { fontApply(dialog); }), L"Native font apply failed");
    EXPECT_EQ(fontQtDirty(), dirty);
    hanging.recover();
    SendMessageW(hanging.window(), WM_SETFONT, reinterpret_cast<WPARAM>(desktop->dialogFont()), FALSE);
  }
}

}  // namespace
