#include "font_testing.h"

#include <win32_desktop.h>

#include <cwchar>
#include <optional>

HFONT fontOf(HWND window) { return reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)); }

bool showsFont(HWND window, HFONT font) {
  const HFONT shown = fontOf(window);
  if (shown == font) return true;
  const std::optional<LOGFONTW> shownInfo = win32ctl::fontInfo(shown);
  const std::optional<LOGFONTW> fontInfo = win32ctl::fontInfo(font);
  return shownInfo && fontInfo && shownInfo->lfHeight == fontInfo->lfHeight &&
         shownInfo->lfWeight == fontInfo->lfWeight && std::wcscmp(shownInfo->lfFaceName, fontInfo->lfFaceName) == 0;
}

bool FontTest::fontStart() { return call(L"FontStart") == &true_value; }
bool FontTest::fontStop() { return call(L"FontStop") == &true_value; }
bool FontTest::fontApply(HWND target) { return call(L"FontApply", {window(target)}) == &true_value; }
void FontTest::fontBeginScope() { call(L"FontBeginScope"); }
void FontTest::fontEndScope() { call(L"FontEndScope"); }
bool FontTest::fontQtDirty() { return call(L"FontQtDirty") == &true_value; }
int FontTest::fontCount() { return call(L"FontCount")->to_int(); }
int FontTest::fontPasses() { return call(L"FontPasses")->to_int(); }
int FontTest::fontScopeDepth() { return call(L"FontScopeDepth")->to_int(); }

HFONT FontTest::uiFont() {
  const HWND probe = desktop->control(desktop->dialog(L"Probe", false), L"Static");
  EXPECT_TRUE(fontApply(probe));
  return fontOf(probe);
}

FontMessages::FontMessages(HWND control) : control_(control) {
  EXPECT_TRUE(SetWindowSubclass(control_, procedure, 0, reinterpret_cast<DWORD_PTR>(this)));
}

FontMessages::~FontMessages() {
  if (IsWindow(control_)) RemoveWindowSubclass(control_, procedure, 0);
}

LRESULT CALLBACK FontMessages::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                         DWORD_PTR self) {
  FontMessages& messages = *reinterpret_cast<FontMessages*>(self);
  if (message == WM_SETFONT) {
    ++messages.setFontCount_;
    if (messages.onSetFont_) messages.onSetFont_();
  }
  const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
  if (message == WM_GETFONT && messages.hangAfterGetFont_) win32ctl::setHung(window, true);
  return result;
}
