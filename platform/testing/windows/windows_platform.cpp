// The test platform on Windows: the real Win32 API, with input sent through SendInput and awaited
// (sent_input.h), faults made through import entries (import_faults.h) and windows of other processes
// from a helper program (foreign_windows.h).
#include <windows.h>

#include <commctrl.h>

#include <cstring>
#include <optional>
#include <stdexcept>
#include <vector>

#include "foreign_windows.h"
#include "import_faults.h"
#include "platform_support.h"
#include "sent_input.h"
#include "utf8_text.h"

namespace {

// Whether the window still needs the painting that a WM_PAINT asked for.
bool needsPainting(HWND window, RECT& update) { return window && GetUpdateRect(window, &update, FALSE); }

// The timer messages that PM_QS_POSTMESSAGE also retrieves: WM_TIMER and the system's own timers (the
// caret's blink, 0x0118). The plug-in sets no timer, and the system makes these when the time comes, so
// whether one waits at a given moment depends only on how fast the machine ran.
bool isTimerMessage(UINT message) { return message == WM_TIMER || message == 0x0118; }

// Takes the posted messages (or posted and input ones) out of the thread's queue, counting them; timer
// messages are taken but not counted.
std::size_t takeQueuedMessages(UINT kinds = PM_QS_POSTMESSAGE | PM_QS_INPUT) {
  std::size_t count = 0;
  MSG message;
  for (std::size_t taken = 0; taken < 100000 && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE | kinds); ++taken) {
    if (!isTimerMessage(message.message)) ++count;
  }
  return count;
}

// Waits 2 ms for input without retrieving any. A thread's key state changes only as it retrieves input
// (GetKeyState), so it is the same after the wait; but Wine, taking in the pointer crossing that its warp
// for the move made, sets every key to the X server's state, where no key sent with SendInput is down. The
// keys held then read up at the press (a Shift+press became a plain one): the wait puts back the state the
// thread had before it.
void waitForTheMoveToSettle() {
  BYTE before[256];
  const bool known = GetKeyboardState(before);
  const ULONGLONG start = GetTickCount64();
  while (GetTickCount64() - start < 2) MsgWaitForMultipleObjectsEx(0, nullptr, 1, QS_ALLINPUT, 0);
  BYTE after[256];
  if (known && GetKeyboardState(after) && std::memcmp(before, after, sizeof before) != 0) SetKeyboardState(before);
}

}  // namespace

bool readTemporaryFolderSetting(std::string& value) {
  const wchar_t* setting = _wgetenv(L"TMP");
  if (!setting) return false;
  value = utf8Of(setting);
  return true;
}

void setTemporaryFolderSetting(const std::string& value) { _wputenv_s(L"TMP", wideOf(value).c_str()); }
void clearTemporaryFolderSetting() { _wputenv_s(L"TMP", L""); }

void resetPlatform() {
  sentinput::install();
  clearImportedFaults();
  closeForeignWindows();
  sentinput::releaseHeld();
  takeQueuedMessages();
  sentinput::parkCursor();
}

void loadHostControlClasses() {
  static bool loaded = false;
  if (loaded) return;
  INITCOMMONCONTROLSEX classes{sizeof classes, ICC_WIN95_CLASSES | ICC_LINK_CLASS};
  if (!InitCommonControlsEx(&classes)) throw std::runtime_error("the common control classes cannot be registered");
  for (const wchar_t* module : {L"Msftedit.dll", L"Riched20.dll"}) {
    if (!LoadLibraryW(module)) throw std::runtime_error("cannot load " + utf8Of(module));
  }
  loaded = true;
}

struct PlatformRun::State {
  HMODULE plugin = nullptr;
  std::optional<ImportedCalls> calls;
  ~State() {
    calls.reset();
    if (plugin) FreeLibrary(plugin);
  }
};

// The plug-in is loaded before the host's loader loads it again and initialises it, so that its entries
// are replaced before its first call; a module that does not load is left to the loader to report.
PlatformRun::PlatformRun(const std::wstring& pluginPath) : state_(std::make_unique<State>()) {
  if (!pluginPath.empty()) state_->plugin = LoadLibraryW(pluginPath.c_str());
  std::vector<HMODULE> modules = {GetModuleHandleW(nullptr), GetModuleHandleW(L"libhostsdk.dll")};
  if (state_->plugin) modules.push_back(state_->plugin);
  state_->calls.emplace(modules);
}

PlatformRun::~PlatformRun() = default;

std::size_t pumpMessages(std::size_t& budget) {
  sentinput::noteMessageInProgress();
  std::size_t dispatched = 0;
  for (;;) {
    MSG message;
    while (budget > 0 && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) {
        // Left for the caller's own loop, as our layer leaves it in the queue.
        PostQuitMessage(static_cast<int>(message.wParam));
        return dispatched;
      }
      --budget;
      RECT before{};
      const bool painting = message.message == WM_PAINT && needsPainting(message.hwnd, before);
      TranslateMessage(&message);
      DispatchMessageW(&message);
      ++dispatched;
      // A WM_PAINT that leaves the update region as it was would come back for ever.
      RECT after{};
      if (painting && needsPainting(message.hwnd, after) && EqualRect(&before, &after) && !sentinput::awaited()) {
        return dispatched;
      }
    }
    sentinput::checkArrivals();
    if (budget == 0 || !sentinput::awaited()) return dispatched;
    sentinput::waitForMessages();
  }
}

void keyDown(BYTE virtualKey) { sentinput::keyDown(virtualKey); }
void keyUp(BYTE virtualKey) { sentinput::keyUp(virtualKey); }

WORD keyRepeat(BYTE virtualKey, WORD) {
  sentinput::keyRepeat(virtualKey);
  return 1;
}

void mouseMove(POINT screenPoint) { sentinput::mouseMove(screenPoint); }
// Wine makes one more WM_MOUSEMOVE after a press that comes right after a move, in a window that takes the
// capture on the press, unless the thread's loop has run for a millisecond between the two (README, "Under
// Wine"). The move a press needs is sent first, and the press once the thread has waited for input for
// 2 ms (which lets Wine's display driver take in what the move made there) without retrieving anything,
// so that every run gets the same messages, those Windows documents, in the order our layer gives them.
void mouseDown(MouseButton button, POINT screenPoint) {
  if (sentinput::movesCursor(screenPoint)) {
    sentinput::mouseMove(screenPoint);
    waitForTheMoveToSettle();
  }
  sentinput::mouseButton(button, screenPoint, true);
}
void mouseUp(MouseButton button, POINT screenPoint) { sentinput::mouseButton(button, screenPoint, false); }

void releaseHeldInput(std::size_t& budget) {
  sentinput::releaseHeld();
  pumpMessages(budget);
  sentinput::parkCursor();
}

void failNextCalls(InjectedFault fault, unsigned count) { failNextImportedCalls(fault, count); }
void clearInjectedFaults() { clearImportedFaults(); }

HWND foreignWindow(hostctl::HostDesktop&, const wchar_t* title) { return openForeignWindow(title); }
HWND foreignChild(hostctl::HostDesktop&, HWND parent, const wchar_t* className) {
  return openForeignChild(parent, className);
}

PlatformHoldings platformHoldings() {
  const ImportedHoldings held = importedHoldings();
  return {held.hooks, held.subclasses, held.exceptionHandlers, takeQueuedMessages(PM_QS_POSTMESSAGE), 0};
}

std::vector<MSG> postedMessages() {
  std::vector<MSG> posted;
  MSG message;
  for (std::size_t taken = 0; taken < 100000 && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE | PM_QS_POSTMESSAGE);
       ++taken) {
    if (!isTimerMessage(message.message)) posted.push_back(message);
  }
  for (const MSG& again : posted) PostMessageW(again.hwnd, again.message, again.wParam, again.lParam);
  return posted;
}

std::size_t gdiObjectCount() { return GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS); }
