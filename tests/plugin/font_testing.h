// The font manager as script reaches it, on a host desktop: a fresh host, plug-in and desktop per test,
// and a watch on the font messages that a control receives.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <memory>
#include <thread>

#include "plugin_fixture.h"

// The font a window answers WM_GETFONT with.
HFONT fontOf(HWND window);

// Whether the window shows a font described as `font` is: that font or a copy of it (a tooltip keeps a
// copy of every font it is given).
bool showsFont(HWND window, HFONT font);

// The controls of every font class exist on its desktop, as in a host.
class FontTest : public DesktopTest {
 protected:
  void SetUp() override;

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

// A subclass of a control that counts the WM_SETFONT messages it receives, and can run an action before
// it takes a font.
class FontMessages {
 public:
  explicit FontMessages(HWND control);
  ~FontMessages();
  FontMessages(const FontMessages&) = delete;
  FontMessages& operator=(const FontMessages&) = delete;

  int setFontCount() const { return setFontCount_; }
  void onSetFont(std::function<void()> action) { onSetFont_ = std::move(action); }

 private:
  static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                    DWORD_PTR self);

  HWND control_;
  int setFontCount_ = 0;
  std::function<void()> onSetFont_;
};

// A control (with the dialog font) owned by a thread of its own, which answers its messages until it is
// made to hang: then the thread really stops, and the 50 ms sends of the font manager time out, as for a
// control whose thread hangs. Windows never times out a send to a window of the sending thread.
class ControlOfAnotherThread {
 public:
  ControlOfAnotherThread(HWND parent, const wchar_t* className, HFONT font);
  // Recovers, and destroys the control on its thread.
  ~ControlOfAnotherThread();
  ControlOfAnotherThread(const ControlOfAnotherThread&) = delete;
  ControlOfAnotherThread& operator=(const ControlOfAnotherThread&) = delete;

  HWND window() const { return window_; }
  // The thread stops answering now.
  void hang();
  // The thread answers until the next WM_SETFONT and hangs in it; it takes the font once it recovers.
  void hangAtSetFont();
  // The thread goes on.
  void recover();

 private:
  struct Shared;
  static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                    DWORD_PTR shared);

  std::unique_ptr<Shared> shared_;
  std::thread thread_;
  DWORD threadId_ = 0;
  HWND window_ = nullptr;
};
