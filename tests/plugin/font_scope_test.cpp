// FontBeginScope and FontEndScope from script: which windows opened inside a scope get the UI font,
// how scopes nest, and their failures.

#include "font_testing.h"

namespace {

using Fault = InjectedFault;
using FontScope = FontTest;

TEST_F(FontScope, OnlyNewVisibleWindowsOfTheToolGetTheFont) {
  const HWND earlier = desktop->control(desktop->dialog(L"Earlier"), L"Edit");
  fontBeginScope();
  const HWND tool = desktop->control(desktop->dialog(L"Tool"), L"Edit");
  const HWND listenerPane = GetWindow(desktop->listener(), GW_CHILD);
  const HWND editorPane = GetWindow(desktop->scriptEditor(), GW_CHILD);
  const HWND mainControl = desktop->control(desktop->mainWindow(), L"Static");
  const HWND hidden = desktop->control(desktop->dialog(L"Hidden", false), L"Edit");
  const HWND foreign = desktop->control(foreignWindow(*desktop, L"Other"), L"Edit");
  fontEndScope();
  EXPECT_NE(fontOf(tool), desktop->dialogFont());
  for (HWND untouched : {earlier, listenerPane, editorPane, mainControl, hidden, foreign}) {
    EXPECT_EQ(fontOf(untouched), desktop->dialogFont());
  }
  EXPECT_EQ(fontCount(), 1);
  EXPECT_EQ(fontPasses(), 1);
  EXPECT_EQ(fontScopeDepth(), 0);
}

// The inner scope sees the window opened inside it; the outer one sees both, and its pass over the
// inner window changes nothing.
TEST_F(FontScope, ScopesNestAsAStack) {
  fontEndScope();
  EXPECT_EQ(fontScopeDepth(), 0) << "an end without a begin does nothing";
  fontBeginScope();
  const HWND outer = desktop->control(desktop->dialog(L"Outer"), L"Edit");
  fontBeginScope();
  const HWND inner = desktop->control(desktop->dialog(L"Inner"), L"Edit");
  fontBeginScope();
  EXPECT_EQ(fontScopeDepth(), 3);
  fontEndScope();
  EXPECT_EQ(fontPasses(), 0) << "nothing opened in the innermost scope";
  fontEndScope();
  EXPECT_EQ(fontScopeDepth(), 1);
  EXPECT_NE(fontOf(inner), desktop->dialogFont());
  EXPECT_EQ(fontOf(outer), desktop->dialogFont());
  FontMessages innerMessages(inner);
  fontEndScope();
  EXPECT_NE(fontOf(outer), desktop->dialogFont());
  EXPECT_EQ(innerMessages.setFontCount(), 0);
  EXPECT_EQ(fontCount(), 2);
  EXPECT_EQ(fontPasses(), 3);
  EXPECT_EQ(fontScopeDepth(), 0);
}

TEST_F(FontScope, AFailedSnapshotFailsTheBeginOrTheEnd) {
  failNextCalls(Fault::EnumWindows, 1);
  EXPECT_EQ(scriptError([&] { fontBeginScope(); }), L"Native font begin failed");
  EXPECT_EQ(fontScopeDepth(), 0) << "nothing pushed";
  fontBeginScope();
  const HWND tool = desktop->control(desktop->dialog(L"Tool"), L"Edit");
  failNextCalls(Fault::EnumWindows, 1);
  EXPECT_EQ(scriptError([&] { fontEndScope(); }), L"Native font end failed");
  EXPECT_EQ(fontScopeDepth(), 0) << "the scope is popped first";
  EXPECT_EQ(fontOf(tool), desktop->dialogFont());
}

// New windows get their passes in ascending handle order. Handles are not given out in ascending order
// (the slot of a destroyed window is used again, with a higher handle), so which of the windows opened
// around the failing one come before it is read from their handles.
TEST_F(FontScope, AFailedPassEndsTheScopeWithTheWindowsBeforeItDone) {
  fontBeginScope();
  const HWND first = desktop->control(desktop->dialog(L"First"), L"Edit");
  const HWND failingDialog = desktop->dialog(L"Failing");
  ControlOfAnotherThread failing(failingDialog, L"Edit", desktop->dialogFont());
  const HWND last = desktop->control(desktop->dialog(L"Last"), L"Edit");
  failing.hangAtSetFont();
  EXPECT_EQ(scriptError([&] { fontEndScope(); }), L"Native font end failed");
  failing.recover();
  int rootsDone = 1;  // the failing dialog, a root before its pass failed
  for (HWND control : {first, last}) {
    const bool before = GetParent(control) < failingDialog;
    EXPECT_EQ(fontOf(control) != desktop->dialogFont(), before) << GetParent(control) << " " << failingDialog;
    rootsDone += before;
  }
  EXPECT_EQ(fontCount(), rootsDone);
  EXPECT_EQ(fontScopeDepth(), 0);

  fontBeginScope();
  const HWND later = desktop->control(desktop->dialog(L"Later"), L"Edit");
  EXPECT_TRUE(fontStop());
  failNextCalls(Fault::CreateFont, 1);
  fontBeginScope();
  desktop->dialog(L"Unfontable");
  EXPECT_EQ(scriptError([&] { fontEndScope(); }), L"Native font end failed");
  EXPECT_EQ(fontCount(), 0);
  EXPECT_EQ(fontOf(later), desktop->dialogFont());
}

}  // namespace
