#include "sent_input.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "input_clock.h"

namespace sentinput {

namespace {

// A tag is the harness's mark in the high half and the input's number in the low half, so that the
// extra information of other input (0, or another program's) is never taken for one.
constexpr ULONG_PTR tagMark = ULONG_PTR{0x564C5852} << 32;
constexpr ULONG_PTR markMask = ~ULONG_PTR{0xFFFFFFFF};
// Input reaches the queue within a few milliseconds; this much later it is lost.
constexpr ULONGLONG arrivalTimeout = 5000;

struct Arrivals {
  unsigned long awaited = 0;  // inputs awaited
  unsigned long waitedFor = 0;  // of them, those not there when the loop first looked
  ULONGLONG longest = 0;  // the longest time from SendInput to retrieval, in milliseconds
  // With VLXR_INPUT_REPORT set, the program ends with a line of these numbers on standard error.
  ~Arrivals() {
    if (std::getenv("VLXR_INPUT_REPORT")) {
      std::fprintf(stderr, "vlxr-host: %lu inputs awaited, %lu not there at the first look, longest %llu ms\n",
                   awaited, waitedFor, longest);
    }
  }
};

struct State {
  HHOOK hook = nullptr;
  ULONG_PTR sent = 0;     // the number of the input sent last
  ULONG_PTR awaited = 0;  // of the input sent last for this thread
  ULONG_PTR arrived = 0;  // the highest number retrieved
  ULONGLONG sentAt = 0;   // when the awaited input was sent
  bool waited = false;    // whether the awaited input had to be waited for
  std::string awaitedInput;
  ULONG_PTR move = 0;  // the awaited mouse move, and where it was sent
  POINT movePoint{};
  std::string misplaced;
  POINT cursor{};  // where the harness's input put the cursor
  std::vector<BYTE> heldKeys;
  std::vector<MouseButton> heldButtons;
  Arrivals arrivals;
};
State state;

std::string shown(POINT point) {
  char text[32];
  std::snprintf(text, sizeof text, "(%ld, %ld)", point.x, point.y);
  return text;
}

void noteArrival(ULONG_PTR extraInfo, const MSG* message) {
  if ((extraInfo & markMask) != tagMark) return;
  const ULONG_PTR number = extraInfo & ~markMask;
  if (number <= state.arrived) return;
  state.arrived = number;
  if (number == state.awaited) state.arrivals.longest = std::max(state.arrivals.longest, GetTickCount64() - state.sentAt);
  if (message && number == state.move && (message->pt.x != state.movePoint.x || message->pt.y != state.movePoint.y)) {
    state.misplaced = "the mouse move to " + shown(state.movePoint) + " arrived at " + shown(message->pt);
  }
}

LRESULT CALLBACK noteTaggedInput(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION && wParam == PM_REMOVE) noteArrival(GetMessageExtraInfo(), reinterpret_cast<const MSG*>(lParam));
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

std::string hexadecimal(unsigned value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%02X", value);
  return text;
}

void send(INPUT input, bool awaitIt, const std::string& what) {
  const ULONG_PTR number = ++state.sent;
  (input.type == INPUT_KEYBOARD ? input.ki.dwExtraInfo : input.mi.dwExtraInfo) = tagMark | number;
  // The harness's input time, not the system's: Windows (and Wine) stamp the messages with it and decide
  // double clicks by it.
  (input.type == INPUT_KEYBOARD ? input.ki.time : input.mi.time) = inputClock().stamp();
  if (SendInput(1, &input, sizeof input) != 1) {
    throw std::runtime_error("SendInput refused the " + what + " (error " + std::to_string(GetLastError()) + ")");
  }
  if (!awaitIt) return;
  state.awaited = number;
  state.sentAt = GetTickCount64();
  state.waited = false;
  state.awaitedInput = what;
  ++state.arrivals.awaited;
}

bool ownedHere(HWND window) { return window && GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId(); }

// Input goes to the foreground thread's windows: the top-level window of `window` becomes the foreground
// window, and the focus stays where it was if it was inside it (activation gives the focus to the
// top-level window itself).
void bringToForeground(HWND window) {
  const HWND root = GetAncestor(window, GA_ROOT);
  if (!root || GetForegroundWindow() == root) return;
  const HWND focus = GetFocus();
  SetForegroundWindow(root);
  if (GetForegroundWindow() != root) {
    throw std::runtime_error("Windows did not let the harness make its window the foreground window");
  }
  if (focus && GetFocus() != focus && (focus == root || IsChild(root, focus))) SetFocus(focus);
}

// The extended keys of the harness's key names: the navigation cluster (Windows' "Keystroke Message Flags").
bool isExtended(BYTE key) {
  switch (key) {
    case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN: case VK_HOME: case VK_END: case VK_PRIOR:
    case VK_NEXT: case VK_INSERT: case VK_DELETE: case VK_RCONTROL: case VK_RMENU:
      return true;
    default:
      return false;
  }
}

// Keys go to the focus window, or without one to the active window; with neither, to another program.
HWND keyWindow() {
  const HWND focus = GetFocus();
  return focus ? focus : GetActiveWindow();
}

void sendKey(BYTE key, bool down, const char* what) {
  const HWND window = keyWindow();
  if (window) bringToForeground(window);
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = (down ? 0 : KEYEVENTF_KEYUP) | (isExtended(key) ? KEYEVENTF_EXTENDEDKEY : 0);
  send(input, window != nullptr, std::string(what) + " of the key " + hexadecimal(key));
}

// Mouse input goes to the window with the capture, else to the one under the point.
HWND mouseWindow(POINT point) {
  const HWND capture = GetCapture();
  return capture ? capture : WindowFromPoint(point);
}

// The point in absolute coordinates of the virtual screen: the middle of its pixel, 65536 to the screen.
LONG normalized(LONG coordinate, int origin, int size) {
  return static_cast<LONG>((2 * static_cast<long long>(coordinate - origin) + 1) * 65536 / (2 * static_cast<long long>(size)));
}

INPUT absoluteMove(POINT point) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dx = normalized(point.x, GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_CXVIRTUALSCREEN));
  input.mi.dy = normalized(point.y, GetSystemMetrics(SM_YVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN));
  input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK;
  return input;
}

bool atCursor(POINT point) { return point.x == state.cursor.x && point.y == state.cursor.y; }

// SendInput names the physical buttons; with the buttons swapped, the left one is the right one.
DWORD buttonFlag(MouseButton button, bool down) {
  const bool left = (button == MouseButton::left) != (GetSystemMetrics(SM_SWAPBUTTON) != 0);
  return left ? (down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP) : (down ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP);
}

template <class Value>
void hold(std::vector<Value>& held, Value value, bool down) {
  const auto found = std::find(held.begin(), held.end(), value);
  if (down && found == held.end()) held.push_back(value);
  if (!down && found != held.end()) held.erase(found);
}

}  // namespace

void install() {
  if (state.hook) return;
  state.hook = SetWindowsHookExW(WH_GETMESSAGE, noteTaggedInput, /*hmod=*/nullptr, GetCurrentThreadId());
  if (!state.hook) {
    throw std::runtime_error("the harness cannot install its message hook (error " + std::to_string(GetLastError()) + ")");
  }
  GetCursorPos(&state.cursor);
}

void keyDown(BYTE virtualKey) {
  // Without a window to go to, the key reaches neither the thread nor the plug-in, as on our layer.
  if (!keyWindow()) return;
  sendKey(virtualKey, true, "press");
  hold(state.heldKeys, virtualKey, true);
}

void keyUp(BYTE virtualKey) {
  const bool held = std::find(state.heldKeys.begin(), state.heldKeys.end(), virtualKey) != state.heldKeys.end();
  if (!keyWindow() && !held) return;
  sendKey(virtualKey, false, "release");
  hold(state.heldKeys, virtualKey, false);
}

// Windows repeats a held key with another key-down, with the previous-state bit set.
void keyRepeat(BYTE virtualKey) {
  if (!keyWindow()) return;
  sendKey(virtualKey, true, "repeat");
  hold(state.heldKeys, virtualKey, true);
}

// Windows makes no message for a move to where the cursor is.
void mouseMove(POINT screenPoint) {
  if (atCursor(screenPoint)) return;
  const bool awaitIt = ownedHere(mouseWindow(screenPoint));
  send(absoluteMove(screenPoint), awaitIt, "mouse move to " + shown(screenPoint));
  state.cursor = screenPoint;
  if (awaitIt) {
    state.move = state.sent;
    state.movePoint = screenPoint;
  }
}

bool movesCursor(POINT screenPoint) { return !atCursor(screenPoint); }

void mouseButton(MouseButton button, POINT screenPoint, bool down) {
  sentinput::mouseMove(screenPoint);
  const HWND window = mouseWindow(screenPoint);
  const bool awaitIt = ownedHere(window);
  if (awaitIt && down) bringToForeground(window);
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = buttonFlag(button, down);
  send(input, awaitIt,
       std::string(button == MouseButton::left ? "left" : "right") + " button " + (down ? "press" : "release") +
           " at " + shown(screenPoint));
  hold(state.heldButtons, button, down);
}

void noteMessageInProgress() { noteArrival(GetMessageExtraInfo(), nullptr); }

bool awaited() { return state.arrived < state.awaited; }

void waitForMessages() {
  const ULONGLONG elapsed = GetTickCount64() - state.sentAt;
  if (elapsed >= arrivalTimeout) {
    throw std::runtime_error("the " + state.awaitedInput + " did not arrive within " +
                             std::to_string(arrivalTimeout / 1000) + " s");
  }
  if (!state.waited) {
    state.waited = true;
    ++state.arrivals.waitedFor;
  }
  MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(arrivalTimeout - elapsed), QS_ALLINPUT,
                              MWMO_INPUTAVAILABLE);
}

void checkArrivals() {
  if (state.misplaced.empty()) return;
  const std::string misplaced = std::move(state.misplaced);
  state.misplaced.clear();
  throw std::runtime_error(misplaced);
}

void releaseHeld() {
  while (!state.heldButtons.empty()) sentinput::mouseButton(state.heldButtons.back(), state.cursor, false);
  while (!state.heldKeys.empty()) sentinput::keyUp(state.heldKeys.back());
}

void parkCursor() {
  const POINT corner{GetSystemMetrics(SM_XVIRTUALSCREEN) + GetSystemMetrics(SM_CXVIRTUALSCREEN) - 1,
                     GetSystemMetrics(SM_YVIRTUALSCREEN) + GetSystemMetrics(SM_CYVIRTUALSCREEN) - 1};
  send(absoluteMove(corner), false, "mouse move to " + shown(corner));
  state.cursor = corner;
  const ULONGLONG start = GetTickCount64();
  for (POINT cursor{}; GetCursorPos(&cursor) && (cursor.x != corner.x || cursor.y != corner.y); Sleep(1)) {
    if (GetTickCount64() - start >= arrivalTimeout) {
      throw std::runtime_error("the cursor did not reach " + shown(corner) + " within " +
                               std::to_string(arrivalTimeout / 1000) + " s");
    }
  }
}

}  // namespace sentinput
