#include "platform_support.h"

#include <cstdlib>

#ifdef _WIN32

#include "text.h"

namespace {

[[noreturn]] void unavailable(const char* what) {
  throw PlatformUnavailable(std::string(what) + " needs the Win32 layer of the Linux build");
}

}  // namespace

bool readTemporaryFolderSetting(std::string& value) {
  const wchar_t* setting = _wgetenv(L"TMP");
  if (!setting) return false;
  value = toUtf8(setting);
  return true;
}

void setTemporaryFolderSetting(const std::string& value) { _wputenv_s(L"TMP", fromUtf8(value).c_str()); }
void clearTemporaryFolderSetting() { _wputenv_s(L"TMP", L""); }

void resetPlatform() {}

std::size_t pumpMessages(std::size_t& budget) {
  std::size_t dispatched = 0;
  MSG message;
  while (budget > 0 && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) break;
    --budget;
    TranslateMessage(&message);
    DispatchMessageW(&message);
    ++dispatched;
  }
  return dispatched;
}

void keyDown(BYTE) { unavailable("key input"); }
void keyUp(BYTE) { unavailable("key input"); }
void keyRepeat(BYTE, WORD) { unavailable("key input"); }
void mouseMove(POINT) { unavailable("mouse input"); }
void mouseDown(MouseButton, POINT) { unavailable("mouse input"); }
void mouseUp(MouseButton, POINT) { unavailable("mouse input"); }
bool failNextCalls(const std::string&, unsigned) { unavailable("fault injection"); }
std::string faultNames() { return {}; }
HWND foreignWindow(hostctl::HostDesktop&, const wchar_t*) { unavailable("a window of another process"); }
PlatformHoldings platformHoldings() { return {}; }

#else

#include <win32_control.h>
#include <win32_desktop.h>
#include <win32_input.h>

#include "text.h"

namespace {

struct NamedFault {
  const char* name;
  win32ctl::Fault fault;
};

constexpr NamedFault faults[] = {
    {"TempPath", win32ctl::Fault::TempPath},         {"FileOpen", win32ctl::Fault::FileOpen},
    {"AddHandler", win32ctl::Fault::AddHandler},     {"RegisterClass", win32ctl::Fault::RegisterClass},
    {"CreateWindow", win32ctl::Fault::CreateWindow}, {"SetHook", win32ctl::Fault::SetHook},
    {"SetSubclass", win32ctl::Fault::SetSubclass},   {"PostMessage", win32ctl::Fault::PostMessage},
    {"GetDC", win32ctl::Fault::GetDC},               {"CreateFont", win32ctl::Fault::CreateFont},
    {"DeleteObject", win32ctl::Fault::DeleteObject}, {"EnumWindows", win32ctl::Fault::EnumWindows},
    {"SetWindowRgn", win32ctl::Fault::SetWindowRgn}, {"SetWindowPos", win32ctl::Fault::SetWindowPos},
    {"CreateRgn", win32ctl::Fault::CreateRgn},       {"CreateAccel", win32ctl::Fault::CreateAccel},
    {"CopyAccel", win32ctl::Fault::CopyAccel},
};

win32ctl::MouseButton layerButton(MouseButton button) {
  return button == MouseButton::left ? win32ctl::MouseButton::Left : win32ctl::MouseButton::Right;
}

}  // namespace

bool readTemporaryFolderSetting(std::string& value) {
  const char* setting = std::getenv("TMP");
  if (!setting) return false;
  value = setting;
  return true;
}

void setTemporaryFolderSetting(const std::string& value) { setenv("TMP", value.c_str(), 1); }
void clearTemporaryFolderSetting() { unsetenv("TMP"); }

void resetPlatform() {
  win32ctl::reset();
  win32ctl::resetDesktop();
}

std::size_t pumpMessages(std::size_t& budget) { return win32ctl::pumpMessages(budget); }

void keyDown(BYTE virtualKey) { win32ctl::keyDown(virtualKey); }
void keyUp(BYTE virtualKey) { win32ctl::keyUp(virtualKey); }
void keyRepeat(BYTE virtualKey, WORD repeatCount) { win32ctl::keyRepeat(virtualKey, repeatCount); }
void mouseMove(POINT screenPoint) { win32ctl::mouseMove(screenPoint); }
void mouseDown(MouseButton button, POINT screenPoint) { win32ctl::mouseDown(layerButton(button), screenPoint); }
void mouseUp(MouseButton button, POINT screenPoint) { win32ctl::mouseUp(layerButton(button), screenPoint); }

bool failNextCalls(const std::string& fault, unsigned count) {
  for (const NamedFault& named : faults) {
    if (fault == named.name) {
      win32ctl::failNext(named.fault, count);
      return true;
    }
  }
  return false;
}

std::string faultNames() {
  std::string names;
  for (const NamedFault& named : faults) appendSeparated(names, ", ", named.name);
  return names;
}

HWND foreignWindow(hostctl::HostDesktop& desktop, const wchar_t* title) { return desktop.foreignWindow(title); }

PlatformHoldings platformHoldings() {
  return {win32ctl::hookCount(), win32ctl::subclassCount(), win32ctl::vectoredHandlerCount(),
          win32ctl::queuedMessages().size(), win32ctl::callbackEscapes()};
}

#endif
