// The font manager as script reaches it, on a host desktop: a fresh host, plug-in and desktop per test,
// and a watch on the font messages that a control receives.
#pragma once

#include <commctrl.h>

#include <functional>

#include "plugin_fixture.h"

// The font a window answers WM_GETFONT with.
HFONT fontOf(HWND window);

// Whether the window shows a font described as `font` is: that font or a copy of it (a tooltip keeps a
// copy of every font it is given).
bool showsFont(HWND window, HFONT font);

class FontTest : public DesktopTest {
 protected:
  bool fontStart();
  bool fontStop();
  bool fontApply(HWND window);
  void fontBeginScope();
  void fontEndScope();
  bool fontQtDirty();
  int fontCount();
  int fontPasses();
  int fontScopeDepth();

  // The UI font: given to a probe control by an apply pass of its own (a root of the manager from then on).
  HFONT uiFont();
};

// A subclass of a control that counts the WM_SETFONT messages it receives, and can make the control
// hang right after it answered WM_GETFONT or run an action before it takes a font.
class FontMessages {
 public:
  explicit FontMessages(HWND control);
  ~FontMessages();
  FontMessages(const FontMessages&) = delete;
  FontMessages& operator=(const FontMessages&) = delete;

  int setFontCount() const { return setFontCount_; }
  void hangAfterGetFont() { hangAfterGetFont_ = true; }
  void onSetFont(std::function<void()> action) { onSetFont_ = std::move(action); }

 private:
  static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                    DWORD_PTR self);

  HWND control_;
  int setFontCount_ = 0;
  bool hangAfterGetFont_ = false;
  std::function<void()> onSetFont_;
};
