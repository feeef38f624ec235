// What a host desktop owns, in the order it is released: the windows first (newest first), then the
// dialog font, then the classes.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "desktop/class_registration.h"
#include "hostctl/host_desktop.h"

namespace hostdesktop {

class OwnedFont {
 public:
  explicit OwnedFont(HFONT font) : font_(font) {}
  ~OwnedFont() {
    if (font_) DeleteObject(font_);
  }
  OwnedFont(const OwnedFont&) = delete;
  OwnedFont& operator=(const OwnedFont&) = delete;

  HFONT get() const { return font_; }

 private:
  HFONT font_;
};

class OwnedWindows {
 public:
  OwnedWindows() = default;
  ~OwnedWindows();
  OwnedWindows(const OwnedWindows&) = delete;
  OwnedWindows& operator=(const OwnedWindows&) = delete;

  HWND add(HWND window);

 private:
  std::vector<HWND> windows_;
};

}  // namespace hostdesktop

struct hostctl::HostDesktop::State {
  State();

  HINSTANCE instance;
  std::vector<std::unique_ptr<hostdesktop::ClassRegistration>> classes;
  hostdesktop::OwnedFont dialogFont;
  hostdesktop::OwnedWindows windows;
  HWND mainWindow = nullptr;
  HWND listener = nullptr;
  HWND scriptEditor = nullptr;

  // Registers the class, with its procedure, unless this desktop has already (names compare without case).
  void ensureClass(const wchar_t* name);
  // A new window; throws std::runtime_error when it cannot be created.
  HWND create(const wchar_t* className, const wchar_t* title, DWORD style, HWND parent, HINSTANCE classInstance);
  // The window made by `make` on first use, or again once it is gone.
  template <class Make>
  HWND single(HWND& window, Make make) {
    if (!IsWindow(window)) window = make();
    return window;
  }
};
