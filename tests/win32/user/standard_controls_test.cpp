// The standard and common control classes: the fonts they keep, the button's click and the colours an
// edit control asks its parent for.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "window_test_support.h"

namespace {

using usertest::GdiObject;
using usertest::MessageLog;
using usertest::Window;
using usertest::WindowClass;

HFONT fontOf(HWND window) {
  return reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
}

LOGFONTW describe(HFONT font) {
  LOGFONTW info{};
  EXPECT_EQ(GetObjectW(font, sizeof info, &info), static_cast<int>(sizeof info));
  return info;
}

class StandardControls : public testing::Test {
 protected:
  StandardControls()
      : windowClass_(L"ControlParent"),
        parent_(L"ControlParent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, 0, RECT{0, 0, 400, 400}),
        mine_(CreateFontW(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma")) {}

  WindowClass windowClass_;
  Window parent_;
  GdiObject<HFONT> mine_;
};

TEST_F(StandardControls, PlainControlsStartWithoutAFontAndKeepTheOneTheyAreGiven) {
  for (const wchar_t* className : {L"Static", L"Button", L"Edit", L"ComboBox", L"ListBox"}) {
    const Window control(className, WS_CHILD | WS_VISIBLE, parent_, 100);
    EXPECT_EQ(fontOf(control), nullptr) << className;
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(mine_.get()), TRUE);
    EXPECT_EQ(fontOf(control), mine_.get()) << className;
    SendMessageW(control, WM_SETFONT, 0, TRUE);
    EXPECT_EQ(fontOf(control), nullptr) << className;
  }
}

TEST_F(StandardControls, CommonControlsHaveAFontOfTheirOwnToFallBackTo) {
  for (const wchar_t* className : {STATUSCLASSNAMEW, WC_LISTVIEWW, WC_TREEVIEWW}) {
    const Window control(className, WS_CHILD | WS_VISIBLE, parent_, 100);
    const HFONT own = fontOf(control);
    ASSERT_NE(own, nullptr) << className;
    const LOGFONTW info = describe(own);
    EXPECT_STREQ(info.lfFaceName, L"MS Shell Dlg") << className;
    EXPECT_EQ(info.lfHeight, -11) << className;
    EXPECT_NE(own, reinterpret_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT))) << className;
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(mine_.get()), TRUE);
    EXPECT_EQ(fontOf(control), mine_.get()) << className;
    SendMessageW(control, WM_SETFONT, 0, TRUE);
    EXPECT_EQ(fontOf(control), own) << className;
  }
}

TEST_F(StandardControls, TooltipsKeepACopyOfTheirFont) {
  const Window tooltip(TOOLTIPS_CLASSW, WS_POPUP, parent_);
  const HFONT own = fontOf(tooltip);
  ASSERT_NE(own, nullptr);
  SendMessageW(tooltip, WM_SETFONT, reinterpret_cast<WPARAM>(mine_.get()), TRUE);
  const HFONT copy = fontOf(tooltip);
  EXPECT_NE(copy, mine_.get());
  EXPECT_STREQ(describe(copy).lfFaceName, L"Tahoma");
  EXPECT_EQ(describe(copy).lfHeight, -12);
  SendMessageW(tooltip, WM_SETFONT, 0, TRUE);
  EXPECT_EQ(fontOf(tooltip), copy) << "WM_SETFONT(NULL) keeps the copy";
}

TEST_F(StandardControls, DefWindowProcAndTheTrackBarStoreNoFont) {
  const WindowClass plain(L"ControlPlain");
  for (const wchar_t* className : {L"ControlPlain", TRACKBAR_CLASSW}) {
    const Window window(className, WS_CHILD | WS_VISIBLE, parent_, 100);
    ASSERT_NE(window.get(), nullptr) << className;
    SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(mine_.get()), TRUE);
    EXPECT_EQ(fontOf(window), nullptr) << className;
  }
}

TEST_F(StandardControls, OtherControlClassesExistAndKeepFonts) {
  for (const wchar_t* className : {WC_HEADERW, WC_TABCONTROLW, WC_LINK, L"ComboLBox"}) {
    const Window control(className, WS_CHILD, parent_, 100);
    ASSERT_NE(control.get(), nullptr) << className;
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(mine_.get()), FALSE);
    EXPECT_EQ(fontOf(control), mine_.get()) << className;
  }
}

WPARAM commandWParam = 0;
LPARAM commandLParam = 0;
std::vector<WPARAM> commands;

LRESULT CALLBACK commandParent(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) {
    commandWParam = wParam;
    commandLParam = lParam;
    commands.push_back(wParam);
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

TEST(ButtonClick, SendsBnClickedToTheParentAndFlipsAnAutomaticCheckBox) {
  const WindowClass windowClass(L"ButtonParent", commandParent);
  for (const DWORD visibility : {0L, WS_VISIBLE}) {
    const Window parent(L"ButtonParent", WS_OVERLAPPEDWINDOW | visibility, nullptr, 0, RECT{0, 0, 300, 200});
    const Window button(L"Button", WS_CHILD | visibility | BS_PUSHBUTTON, parent, 40800, RECT{10, 10, 90, 34});
    commandWParam = 0;
    EXPECT_EQ(SendMessageW(button, BM_CLICK, 0, 0), 0);
    EXPECT_EQ(commandWParam, MAKEWPARAM(40800, BN_CLICKED));
    EXPECT_EQ(commandLParam, reinterpret_cast<LPARAM>(button.get()));
    EXPECT_EQ(GetFocus(), button.get()) << "a click takes the focus";
  }
  const Window parent(L"ButtonParent", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  const Window checkBox(L"Button", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, parent, 7);
  EXPECT_EQ(SendMessageW(checkBox, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  SendMessageW(checkBox, BM_CLICK, 0, 0);
  EXPECT_EQ(commandWParam, MAKEWPARAM(7, BN_CLICKED));
  EXPECT_EQ(SendMessageW(checkBox, BM_GETCHECK, 0, 0), BST_CHECKED);
}

struct MouseCase {
  const char* name;
  DWORD style;
  std::vector<UINT> messages;  // sent to the button, at a point inside unless marked outside
  bool outside;
  std::vector<WPARAM> commands;
};

TEST(ButtonMouse, PressCapturesAndAReleaseInsideClicks) {
  const WindowClass windowClass(L"MouseParent", commandParent);
  const Window parent(L"MouseParent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, 0, RECT{0, 0, 300, 200});
  const WPARAM clicked = MAKEWPARAM(9, BN_CLICKED);
  const WPARAM doubleClicked = MAKEWPARAM(9, BN_DOUBLECLICKED);
  const std::vector<UINT> doubleClick{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP};
  const MouseCase cases[] = {
      {"click", BS_PUSHBUTTON, {WM_LBUTTONDOWN, WM_LBUTTONUP}, false, {clicked}},
      {"release outside", BS_PUSHBUTTON, {WM_LBUTTONDOWN, WM_LBUTTONUP}, true, {}},
      {"release without a press", BS_PUSHBUTTON, {WM_LBUTTONUP}, false, {}},
      {"push button double click", BS_PUSHBUTTON, doubleClick, false, {clicked, clicked}},
      {"notifying double click", BS_PUSHBUTTON | BS_NOTIFY, doubleClick, false,
       {MAKEWPARAM(9, BN_SETFOCUS), clicked, doubleClicked}},
      {"radio button double click", BS_RADIOBUTTON, doubleClick, false, {clicked, doubleClicked}},
  };
  for (const MouseCase& test : cases) {
    const Window button(L"Button", WS_CHILD | WS_VISIBLE | test.style, parent, 9, RECT{10, 10, 90, 34});
    commands.clear();
    const LPARAM point = test.outside ? MAKELPARAM(100, 5) : MAKELPARAM(5, 5);
    for (const UINT message : test.messages) {
      SendMessageW(button, message, 0, point);
      if (message == WM_LBUTTONDOWN) {
        EXPECT_EQ(GetCapture(), button.get()) << test.name;
        EXPECT_EQ(GetFocus(), button.get()) << test.name;
      }
    }
    EXPECT_EQ(GetCapture(), nullptr) << test.name;
    EXPECT_EQ(commands, test.commands) << test.name;
  }
}

TEST(ButtonFocus, OnlyANotifyingButtonReportsGainingAndLosingIt) {
  const WindowClass windowClass(L"FocusParent", commandParent);
  const Window parent(L"FocusParent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, 0, RECT{0, 0, 300, 200});
  const Window notifying(L"Button", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON | BS_NOTIFY, parent, 4, RECT{10, 10, 90, 34});
  const Window plain(L"Button", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, parent, 5, RECT{10, 40, 90, 64});
  SetFocus(plain);
  commands.clear();
  SetFocus(notifying);
  SetFocus(plain);
  EXPECT_EQ(commands, (std::vector<WPARAM>{MAKEWPARAM(4, BN_SETFOCUS), MAKEWPARAM(4, BN_KILLFOCUS)}));
}

LRESULT CALLBACK recordButtonInput(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  if (message == WM_LBUTTONDOWN || message == WM_LBUTTONUP || message == WM_CAPTURECHANGED) {
    MessageLog::record(window, message);
  }
  return DefSubclassProc(window, message, wParam, lParam);
}

TEST(ButtonClick, IsAPressAndAReleaseThatTheButtonReceives) {
  const MessageLog log({WM_LBUTTONDOWN, WM_LBUTTONUP, WM_CAPTURECHANGED});
  const WindowClass windowClass(L"ClickParent", commandParent);
  const Window parent(L"ClickParent", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  const Window button(L"Button", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, parent, 3);
  ASSERT_TRUE(SetWindowSubclass(button, recordButtonInput, 1, 0));
  commands.clear();
  SendMessageW(button, BM_CLICK, 0, 0);
  EXPECT_EQ(log.received(), (std::vector<usertest::Received>{
                                {button, WM_LBUTTONDOWN}, {button, WM_LBUTTONUP}, {button, WM_CAPTURECHANGED}}));
  EXPECT_EQ(commands, std::vector<WPARAM>{MAKEWPARAM(3, BN_CLICKED)});
  RemoveWindowSubclass(button, recordButtonInput, 1);
}

} // namespace

// The colour requests an edit control's parent receives: their kinds, each with a DC and the edit.
std::vector<UINT> colourRequests;
bool colourRequestsWellFormed = true;
HWND colouredEdit = nullptr;

LRESULT CALLBACK colourParent(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CTLCOLOREDIT || message == WM_CTLCOLORSTATIC) {
    colourRequests.push_back(message);
    colourRequestsWellFormed = colourRequestsWellFormed && wParam != 0 && reinterpret_cast<HWND>(lParam) == colouredEdit;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

// The colour requests of the edit's painting: those sent while UpdateWindow paints what `change` left
// to paint.
template <class Change>
std::vector<UINT> requestsOfPainting(HWND edit, Change change) {
  UpdateWindow(edit);
  colourRequests.clear();
  change();
  UpdateWindow(edit);
  std::vector<UINT> kinds;
  for (const UINT kind : colourRequests) {
    if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) kinds.push_back(kind);
  }
  return kinds;
}

// An edit control about to be drawn asks its parent for its colours: WM_CTLCOLOREDIT, or
// WM_CTLCOLORSTATIC when it is read-only or disabled; enabling or disabling it paints it again.
TEST(EditColours, AnEditAsksItsParentForItsColoursAsItPaints) {
  const WindowClass windowClass(L"EditColourParent", colourParent);
  const Window parent(L"EditColourParent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, 0, RECT{0, 0, 300, 200});
  const struct {
    const char* kind;
    DWORD style;
    UINT request;
  } cases[] = {
      {"editable", 0, WM_CTLCOLOREDIT},
      {"read-only", ES_READONLY, WM_CTLCOLORSTATIC},
      {"disabled", WS_DISABLED, WM_CTLCOLORSTATIC},
  };
  for (const auto& [kind, style, request] : cases) {
    const Window edit(L"Edit", WS_CHILD | WS_VISIBLE | style, parent, 5, RECT{10, 10, 110, 30});
    colouredEdit = edit;
    colourRequestsWellFormed = true;
    EXPECT_EQ(requestsOfPainting(edit, [&] { InvalidateRect(edit, nullptr, TRUE); }), std::vector<UINT>{request})
        << kind;
    EXPECT_TRUE(colourRequestsWellFormed) << kind << ": each request carries a DC and the edit";
  }
  const Window edit(L"Edit", WS_CHILD | WS_VISIBLE, parent, 5, RECT{10, 10, 110, 30});
  colouredEdit = edit;
  EXPECT_EQ(requestsOfPainting(edit, [&] { EnableWindow(edit, FALSE); }), std::vector<UINT>{WM_CTLCOLORSTATIC});
  EXPECT_EQ(requestsOfPainting(edit, [&] { EnableWindow(edit, TRUE); }), std::vector<UINT>{WM_CTLCOLOREDIT});
  EXPECT_EQ(requestsOfPainting(edit, [] {}), std::vector<UINT>{}) << "nothing to paint, no request";
  EXPECT_EQ(SendMessageW(edit, WM_ENABLE, TRUE, 0), 0) << "processed";
  EXPECT_EQ(SendMessageW(edit, WM_PAINT, 0, 0), 0) << "processed";
}
