// The host's user interface on the desktop, for tests and the harness: the window classes the host
// registers at start-up, among them its own custom controls, and one function per kind of window that
// the plug-in meets. Everything is made with the Win32 API; only a window of another process needs
// the Win32 layer's control API.
#pragma once

#include <hostsdk/api.h>
#include <windows.h>

#include <memory>
#include <vector>

namespace hostctl {

// The host's own control classes. Like the standard controls, they keep the font given with
// WM_SETFONT and answer it with WM_GETFONT, starting without one (the system font).
inline constexpr const wchar_t* custEditClass = L"CustEdit";
inline constexpr const wchar_t* custButtonClass = L"CustButton";
inline constexpr const wchar_t* custStatusClass = L"CustStatus";
inline constexpr const wchar_t* linkControlClass = L"LINKCTRL_WINDOWCLASS";

// Classes and titles of the host's own windows.
inline constexpr const wchar_t* mainWindowClass = L"HostMainWindow";
inline constexpr const wchar_t* mainWindowTitle = L"Untitled - Animora Studio 2027";
inline constexpr const wchar_t* listenerClass = L"HostListener";
inline constexpr const wchar_t* listenerTitle = L"HostScript Listener";
inline constexpr const wchar_t* scriptEditorClass = L"HS_EditorWindow";
inline constexpr const wchar_t* dialogClass = L"HostDialog";
inline constexpr const wchar_t* panelClass = L"HostPanel";
inline constexpr const wchar_t* qtWindowClass = L"Qt5QWindowIcon";

// The host's desktop. Its windows belong to the calling thread. Every window the desktop registers a
// class for keeps the font it is given, as the controls do, so that a font sent where none belongs
// shows.
class HOSTSDK_API HostDesktop {
 public:
  // Registers the host's classes and creates its dialog font. Throws std::runtime_error when a class
  // cannot be registered (while another desktop exists, for one).
  HostDesktop();
  // Destroys every window made through it that still exists, newest first, then the dialog font and
  // the classes.
  ~HostDesktop();

  HostDesktop(const HostDesktop&) = delete;
  HostDesktop& operator=(const HostDesktop&) = delete;

  // The font that the host's dialogs give their controls ("MS Shell Dlg", height -11).
  HFONT dialogFont() const;

  // The visible main window, titled mainWindowTitle, made on first use.
  HWND mainWindow();
  // The visible script listener, titled listenerTitle, with its output pane (an "Edit" control) as
  // first child; made on first use.
  HWND listener();
  // The visible script editor, of class scriptEditorClass, with its text pane (an "Edit" control) as
  // first child; made on first use.
  HWND scriptEditor();
  // A new top-level dialog of a script tool, without controls.
  HWND dialog(const wchar_t* title, bool visible = true);
  // A new child control of a standard, common or host control class, given the dialog font, as a
  // dialog gives its controls.
  HWND control(HWND parent, const wchar_t* className);
  std::vector<HWND> controls(HWND parent, const wchar_t* className, int count);
  // A new visible window of a class that the desktop registers on first use: top-level for a null
  // parent, else a child. Class names compare without case, and a name keeps the spelling it was first
  // registered with, so a name that differs from a registered class only in letter case is that class.
  HWND window(HWND parent, const wchar_t* className, const wchar_t* title = L"");
  // A child panel to nest controls in.
  HWND panel(HWND parent);
  // A Qt window: top-level for a null parent, else a child.
  HWND qtWindow(HWND parent, const wchar_t* className = qtWindowClass);
  // A new visible top-level window that belongs to another process.
  HWND foreignWindow(const wchar_t* title);
  // A new visible child of `parent` that belongs to another process, of a control class or one of the
  // host's classes, without a font.
  HWND foreignWindow(HWND parent, const wchar_t* className);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace hostctl
