// What the runner reports as left behind after LibShutdown: each thing a plug-in could leave, one at a
// time, names itself; a clean host leaves nothing.
#include <gtest/gtest.h>
#include <hostctl/host_control.h>
#include <hostctl/host_desktop.h>
#include <win32_control.h>
#include <win32_desktop.h>

#include <commctrl.h>

#include <functional>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "end_checks.h"

namespace {

struct LeftBehind {
  const char* name;
  std::function<void(HWND window)> leave;
  std::vector<std::string> expected;
  bool stoppedEarly = false;
};

// The case by its name, for the test list (not its bytes, which hold addresses).
void PrintTo(const LeftBehind& left, std::ostream* out) { *out << left.name; }

LRESULT CALLBACK passOn(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  return DefSubclassProc(window, message, wParam, lParam);
}

LONG CALLBACK continueSearch(EXCEPTION_POINTERS*) { return EXCEPTION_CONTINUE_SEARCH; }
PVOID exceptionHandler = nullptr;  // removed after the test: handlers outlive a desktop reset

void throwFromAnEnumeration(HWND window) {
  try {
    EnumWindows([](HWND, LPARAM) -> BOOL { throw std::runtime_error("escaped"); }, reinterpret_cast<LPARAM>(window));
  } catch (const std::runtime_error&) {
  }
}

const LeftBehind cases[] = {
    {"Nothing", [](HWND) {}, {}},
    {"AHook",
     [](HWND) {
       SetWindowsHookExW(WH_GETMESSAGE, [](int code, WPARAM w, LPARAM l) { return CallNextHookEx(nullptr, code, w, l); },
                         nullptr, GetCurrentThreadId());
     },
     {"LibShutdown left 1 message hooks"}},
    {"Subclasses", [](HWND window) { SetWindowSubclass(window, passOn, 1, 0), SetWindowSubclass(window, passOn, 2, 0); },
     {"LibShutdown left 2 window subclasses"}},
    {"AnExceptionHandler", [](HWND) { exceptionHandler = AddVectoredExceptionHandler(1, continueSearch); },
     {"LibShutdown left 1 vectored exception handlers"}},
    {"AQueuedMessage", [](HWND window) { PostMessageW(window, WM_USER, 0, 0); }, {"LibShutdown left 1 messages in the queue"}},
    {"AQueuedMessageOfARunStoppedEarly", [](HWND window) { PostMessageW(window, WM_USER, 0, 0); }, {}, true},
    {"EscapeCheckingOff", [](HWND) { escape_enabled = 0; }, {"LibShutdown left the host's Escape checking of script off"}},
    {"SceneRedrawSuspended", [](HWND) { GetCOREInterface()->DisableSceneRedraw(); },
     {"LibShutdown left scene redraw suspended 1 deep"}},
    {"SceneRedrawEnabledOnceTooOften", [](HWND) { GetCOREInterface()->EnableSceneRedraw(); },
     {"scene redraw was enabled 1 more times than suspended"}},
    {"TheMacroRecorderSuspended", [](HWND) { GetCOREInterface()->GetMacroRecorder()->Disable(); },
     {"LibShutdown left the macro recorder suspended 1 deep"}},
    {"TheMacroRecorderEnabledTooOften",
     [](HWND) {
       GetCOREInterface()->GetMacroRecorder()->Enable();
       GetCOREInterface()->GetMacroRecorder()->Enable();
     },
     {"the macro recorder was enabled 2 more times than suspended"}},
    {"AnExceptionThatLeftACallback", throwFromAnEnumeration,
     {"1 exceptions left a window, hook or enumeration callback"}},
};

class EndChecksTest : public ::testing::TestWithParam<LeftBehind> {
 protected:
  void SetUp() override {
    win32ctl::reset();
    win32ctl::resetDesktop();
    hostctl::resetHost();
    desktop.emplace();
    window = desktop->dialog(L"Tool");
  }
  void TearDown() override {
    if (exceptionHandler) RemoveVectoredExceptionHandler(exceptionHandler);
    exceptionHandler = nullptr;
    desktop.reset();
    hostctl::resetHost();
    win32ctl::reset();
    win32ctl::resetDesktop();
  }

  std::optional<hostctl::HostDesktop> desktop;
  HWND window = nullptr;
};

TEST_P(EndChecksTest, NamesWhatWasLeftBehind) {
  const LeftBehind& left = GetParam();
  left.leave(window);
  EXPECT_EQ(left.expected, leftBehindAtShutdown(left.stoppedEarly));
}

INSTANTIATE_TEST_SUITE_P(Things, EndChecksTest, ::testing::ValuesIn(cases),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
