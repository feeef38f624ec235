// The host desktop: its classes, its dialog font and the windows made through it.
#include "hostctl/host_desktop.h"

#include <algorithm>
#include <stdexcept>

#include "case_folding.h"
#include "desktop/host_desktop_state.h"
#include "desktop/window_procedures.h"

namespace {

constexpr DWORD childStyle = WS_CHILD | WS_VISIBLE;
constexpr DWORD topLevelStyle = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
constexpr DWORD dialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;

// Classes the host registers at start-up.
constexpr const wchar_t* hostClasses[] = {
    hostctl::custEditClass,   hostctl::custButtonClass, hostctl::custStatusClass,   hostctl::linkControlClass,
    hostctl::mainWindowClass, hostctl::listenerClass,   hostctl::scriptEditorClass, hostctl::dialogClass,
    hostctl::panelClass,      hostctl::qtWindowClass,
};

// The module the host's classes belong to: the host layer itself.
HINSTANCE hostInstance() {
  static const int anchor = 0;
  HMODULE module = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&anchor), &module);
  return module;
}

}  // namespace

namespace hostdesktop {

OwnedWindows::~OwnedWindows() {
  for (auto window = windows_.rbegin(); window != windows_.rend(); ++window) {
    if (IsWindow(*window)) DestroyWindow(*window);
  }
}

HWND OwnedWindows::add(HWND window) {
  windows_.push_back(window);
  return window;
}

}  // namespace hostdesktop

namespace hostctl {

HostDesktop::State::State()
    : instance(hostInstance()),
      dialogFont(CreateFontW(-11, /*cWidth=*/0, /*cEscapement=*/0, /*cOrientation=*/0, FW_NORMAL, /*bItalic=*/FALSE,
                             /*bUnderline=*/FALSE, /*bStrikeOut=*/FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, /*iPitchAndFamily=*/0, L"MS Shell Dlg")) {}

void HostDesktop::State::ensureClass(const wchar_t* name) {
  const auto registered = [name](const auto& registration) {
    return sameNameIgnoringCase(registration->name().c_str(), name);
  };
  if (std::none_of(classes.begin(), classes.end(), registered)) {
    classes.push_back(std::make_unique<hostdesktop::ClassRegistration>(name, hostdesktop::procedureOf(name), instance));
  }
}

HWND HostDesktop::State::create(const wchar_t* className, const wchar_t* title, DWORD style, HWND parent,
                                HINSTANCE classInstance) {
  const HWND window =
      CreateWindowExW(0, className, title, style, 10, 10, 240, 160, parent, nullptr, classInstance, nullptr);
  if (!window) throw std::runtime_error("the host desktop cannot create a window");
  return windows.add(window);
}

HostDesktop::HostDesktop() : state_(std::make_unique<State>()) {
  for (const wchar_t* name : hostClasses) state_->ensureClass(name);
}

HostDesktop::~HostDesktop() = default;

HFONT HostDesktop::dialogFont() const { return state_->dialogFont.get(); }

HWND HostDesktop::mainWindow() {
  return state_->single(state_->mainWindow, [this] { return window(nullptr, mainWindowClass, mainWindowTitle); });
}

HWND HostDesktop::listener() {
  return state_->single(state_->listener, [this] {
    const HWND listener = window(nullptr, listenerClass, listenerTitle);
    control(listener, L"Edit");
    return listener;
  });
}

HWND HostDesktop::scriptEditor() {
  return state_->single(state_->scriptEditor, [this] {
    const HWND editor = window(nullptr, scriptEditorClass, L"Script - Untitled");
    control(editor, L"Edit");
    return editor;
  });
}

HWND HostDesktop::dialog(const wchar_t* title, bool visible) {
  return state_->create(dialogClass, title, dialogStyle | (visible ? WS_VISIBLE : 0), nullptr, state_->instance);
}

// The control classes are found by name alone, whichever module registered them.
HWND HostDesktop::control(HWND parent, const wchar_t* className) {
  const HWND control = state_->create(className, L"", childStyle, parent, nullptr);
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(dialogFont()), FALSE);
  return control;
}

std::vector<HWND> HostDesktop::controls(HWND parent, const wchar_t* className, int count) {
  std::vector<HWND> made;
  for (int index = 0; index < count; ++index) made.push_back(control(parent, className));
  return made;
}

HWND HostDesktop::window(HWND parent, const wchar_t* className, const wchar_t* title) {
  state_->ensureClass(className);
  return state_->create(className, title, parent ? childStyle : topLevelStyle, parent, state_->instance);
}

HWND HostDesktop::panel(HWND parent) { return window(parent, panelClass); }

HWND HostDesktop::qtWindow(HWND parent, const wchar_t* className) { return window(parent, className); }

}  // namespace hostctl
