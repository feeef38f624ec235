// The test platform on Linux: our Win32 layer, through its control API.
#include <win32_control.h>
#include <win32_desktop.h>
#include <win32_input.h>

#include <array>
#include <cstdlib>

#include "input_clock.h"
#include "platform_support.h"

namespace {

// The layer's fault of each of the harness's, in InjectedFault's order.
constexpr std::array<win32ctl::Fault, static_cast<std::size_t>(InjectedFault::count)> layerFaults = {
    win32ctl::Fault::TempPath,     win32ctl::Fault::FileOpen,     win32ctl::Fault::AddHandler,
    win32ctl::Fault::RegisterClass, win32ctl::Fault::CreateWindow, win32ctl::Fault::SetHook,
    win32ctl::Fault::SetSubclass,  win32ctl::Fault::PostMessage,  win32ctl::Fault::GetDC,
    win32ctl::Fault::CreateFont,   win32ctl::Fault::DeleteObject, win32ctl::Fault::EnumWindows,
    win32ctl::Fault::SetWindowRgn, win32ctl::Fault::SetWindowPos, win32ctl::Fault::CreateRgn,
    win32ctl::Fault::CreateAccel,  win32ctl::Fault::CopyAccel,
};

// Anything but left is sent as right.
win32ctl::MouseButton layerButton(MouseButton button) {
  return button == MouseButton::left ? win32ctl::MouseButton::Left : win32ctl::MouseButton::Right;
}

}  // namespace

// Leaves `value` untouched when TMP is unset. An empty TMP counts as set, so a caller can restore
// either state exactly.
bool readTemporaryFolderSetting(std::string& value) {
  const char* setting = std::getenv("TMP");
  if (!setting) return false;
  value = setting;
  return true;
}

// The last argument makes setenv overwrite a value that is already there.
void setTemporaryFolderSetting(const std::string& value) { setenv("TMP", value.c_str(), 1); }
void clearTemporaryFolderSetting() { unsetenv("TMP"); }

void resetPlatform() {
  win32ctl::reset();
  win32ctl::resetDesktop();
}

void loadHostControlClasses() {}

// State is empty because this side has nothing to set up, and state_ stays null. The type must
// still be complete before the destructor, where unique_ptr needs to be able to delete it.
struct PlatformRun::State {};
PlatformRun::PlatformRun(const std::wstring&) {}
PlatformRun::~PlatformRun() = default;

std::size_t pumpMessages(std::size_t& budget) { return win32ctl::pumpMessages(budget); }

// Each input carries the harness's input time.
void keyDown(BYTE virtualKey) { win32ctl::keyDown(virtualKey, inputClock().stamp()); }
void keyUp(BYTE virtualKey) { win32ctl::keyUp(virtualKey, inputClock().stamp()); }

// One call covers all the repeats with a single stamp: for a count of 5 the clock moves on by one
// and 5 is returned, so a caller that loops until its repeats are made is done at once.
WORD keyRepeat(BYTE virtualKey, WORD count) {
  win32ctl::keyRepeat(virtualKey, count, inputClock().stamp());
  return count;
}

void mouseMove(POINT screenPoint) { win32ctl::mouseMove(screenPoint, inputClock().stamp()); }
void mouseDown(MouseButton button, POINT screenPoint) {
  win32ctl::mouseDown(layerButton(button), screenPoint, inputClock().stamp());
}
void mouseUp(MouseButton button, POINT screenPoint) {
  win32ctl::mouseUp(layerButton(button), screenPoint, inputClock().stamp());
}
// Dispatches nothing, so the budget stays as it came.
void releaseHeldInput(std::size_t&) {}

// The fault's number is the index into layerFaults, so a new fault must be added at the same place
// in both lists. InjectedFault::count is one past the end and must not be passed.
void failNextCalls(InjectedFault fault, unsigned count) {
  win32ctl::failNext(layerFaults[static_cast<std::size_t>(fault)], count);
}

void clearInjectedFaults() { win32ctl::reset(); }

HWND foreignWindow(hostctl::HostDesktop& desktop, const wchar_t* title) { return desktop.foreignWindow(title); }
HWND foreignChild(hostctl::HostDesktop& desktop, HWND parent, const wchar_t* className) {
  return desktop.foreignWindow(parent, className);
}

// The values are matched to the fields of PlatformHoldings by position, so the order here must
// follow the struct. The queue's size includes waiting key and mouse messages, which
// postedMessages leaves out.
PlatformHoldings platformHoldings() {
  return {win32ctl::hookCount(), win32ctl::subclassCount(), win32ctl::vectoredHandlerCount(),
          win32ctl::queuedMessages().size(), win32ctl::callbackEscapes()};
}

// Works on a copy, so the queue keeps its messages. The filter goes by message number alone:
// WM_CHAR lies in the key range and is dropped, WM_COMMAND stays.
std::vector<MSG> postedMessages() {
  std::vector<MSG> posted = win32ctl::queuedMessages();
  std::erase_if(posted, [](const MSG& message) {
    return (message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST) ||
           (message.message >= WM_MOUSEFIRST && message.message <= WM_MOUSELAST);
  });
  return posted;
}

std::size_t gdiObjectCount() { return win32ctl::gdiObjectCount(); }
