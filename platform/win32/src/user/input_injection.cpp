// Keyboard and mouse input as SendInput delivers it (the control API in win32_input.h): the
// asynchronous key state changes at once, and the input message waits in the receiving thread's
// queue with the key transition that its removal applies to that thread's key state. Each message
// carries the input's time stamp, and double clicks are decided by those stamps, never by the time
// that passed while the input was made.
#include <cstdlib>

#include "coordinates.h"
#include "key_state.h"
#include "virtual_keys.h"
#include "win32_input.h"
#include "window_geometry.h"

namespace win32::user {

namespace {

constexpr UINT doubleClickTime = 500;
constexpr LONG doubleClickDistance = 2;
constexpr UINT clientToNonClient = WM_MOUSEMOVE - WM_NCMOUSEMOVE;

bool isDown(const KeyStates& states, BYTE key) {
  return (states[key] & 0x80) != 0;
}

// The key that input of a generic key stands for: its left one.
BYTE physicalKey(BYTE virtualKey) {
  switch (virtualKey) {
    case VK_SHIFT:
      return VK_LSHIFT;
    case VK_CONTROL:
      return VK_LCONTROL;
    case VK_MENU:
      return VK_LMENU;
    default:
      return virtualKey;
  }
}

void queueInput(Desktop& desk, DWORD threadId, const InputMessage& input) {
  if (const std::shared_ptr<ThreadQueue> queue = desk.queues.find(threadId)) {
    queue->input.push_back(input);
    queue->notify();
  }
}

// The input's own time stamp; 0 asks the system for one, as SendInput does.
DWORD stamp(DWORD time) {
  return time != 0 ? time : GetTickCount();
}

void injectKey(BYTE virtualKey, bool down, WORD repeatCount, DWORD time) {
  Desktop& desk = desktop();
  const DesktopLock lock = lockDesktop();
  KeyStates& keys = desk.input.asyncKeys;
  const BYTE key = physicalKey(virtualKey);
  const BYTE generic = genericKey(key);
  const bool wasDown = isDown(keys, key);
  applyKeyTransition(keys, key, down);
  const bool alt = isDown(keys, VK_MENU);
  const bool system = generic == VK_MENU || key == VK_F10 || (alt && !isDown(keys, VK_CONTROL));
  const UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
  const ScanCode scan = scanCodeOf(key);
  const auto lParam = static_cast<LPARAM>(static_cast<DWORD>(repeatCount) | static_cast<DWORD>(scan.code) << 16 |
                                          (scan.extended ? 1u << 24 : 0u) | (system && alt ? 1u << 29 : 0u) |
                                          (wasDown || !down ? 1u << 30 : 0u) | (down ? 0u : 1u << 31));
  const std::shared_ptr<ThreadQueue> queue = desk.queues.find(desk.input.keyboardThread);
  if (!queue || queue->focus == nullptr) {
    return;
  }
  const MSG keyMessage{queue->focus, message, generic, lParam, stamp(time), desk.input.cursor};
  queueInput(desk, queue->threadId, InputMessage{keyMessage, key, down});
}

struct ButtonMessages {
  BYTE key;
  UINT down;
  UINT up;
  UINT doubleClick;
};

ButtonMessages buttonMessages(win32ctl::MouseButton button) {
  switch (button) {
    case win32ctl::MouseButton::Left:
      return {VK_LBUTTON, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK};
    case win32ctl::MouseButton::Right:
      return {VK_RBUTTON, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK};
    default:
      return {VK_MBUTTON, WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK};
  }
}

WPARAM mouseKeyFlags(const KeyStates& keys) {
  return (isDown(keys, VK_LBUTTON) ? MK_LBUTTON : 0) | (isDown(keys, VK_RBUTTON) ? MK_RBUTTON : 0) |
         (isDown(keys, VK_MBUTTON) ? MK_MBUTTON : 0) | (isDown(keys, VK_SHIFT) ? MK_SHIFT : 0) |
         (isDown(keys, VK_CONTROL) ? MK_CONTROL : 0);
}

LPARAM packPoint(POINT point) {
  return MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y));
}

// The window that gets mouse input now: the capture window, else the one under the cursor.
Window* mouseTarget(Desktop& desk) {
  if (Window* capture = desk.windows.find(desk.input.mouseCapture)) {
    return capture;
  }
  return windowAtPoint(desk, desk.input.cursor);
}

bool isNear(LONG a, LONG b) {
  return std::llabs(static_cast<long long>(a) - b) <= doubleClickDistance;
}

// Whether a button press on the window at `time` completes a double click (the first press's stamp
// less than the double-click time before it), and records it as a click if not.
bool isDoubleClick(Desktop& desk, const Window& window, UINT downMessage, bool client, DWORD time) {
  InputState::Click& last = desk.input.lastClick;
  const POINT point = desk.input.cursor;
  const bool doubleClick = last.window == window.handle && last.message == downMessage &&
                           time - last.time < doubleClickTime && isNear(point.x, last.point.x) &&
                           isNear(point.y, last.point.y) &&
                           (!client || (window.windowClass->style & CS_DBLCLKS) != 0);
  last = doubleClick ? InputState::Click{} : InputState::Click{window.handle, downMessage, time, point};
  return doubleClick;
}

// Queues a mouse message (given as its client-area form) for the mouse target.
void deliverMouse(Desktop& desk, UINT message, BYTE key, bool down, DWORD time) {
  Window* target = mouseTarget(desk);
  if (target == nullptr) {
    return;
  }
  const POINT cursor = desk.input.cursor;
  const bool captured = target->handle == desk.input.mouseCapture;
  const int hit = captured ? HTCLIENT : hitTest(desk, *target, cursor);
  const bool client = hit == HTCLIENT;
  if (key != 0 && down && isDoubleClick(desk, *target, message, client, time)) {
    message += WM_LBUTTONDBLCLK - WM_LBUTTONDOWN;
  }
  const POINT origin = clientOrigin(desk, *target);
  MSG mouseMessage{target->handle,
                   client ? message : message - clientToNonClient,
                   client ? mouseKeyFlags(desk.input.asyncKeys) : static_cast<WPARAM>(hit),
                   client ? packPoint(pointFrom(origin, cursor)) : packPoint(cursor),
                   time,
                   cursor};
  const std::shared_ptr<ThreadQueue> queue = desk.queues.find(target->threadId);
  if (!queue) {
    return;
  }
  // Moves coalesce with a move of the same window still waiting at the end of the queue.
  if (key == 0 && !queue->input.empty()) {
    MSG& last = queue->input.back().message;
    if (last.message == mouseMessage.message && last.hwnd == mouseMessage.hwnd && last.wParam == mouseMessage.wParam) {
      last = mouseMessage;
      queue->notify();
      return;
    }
  }
  queueInput(desk, target->threadId, InputMessage{mouseMessage, key, down});
}

void moveCursor(Desktop& desk, POINT point, DWORD time) {
  desk.input.cursor = point;
  deliverMouse(desk, WM_MOUSEMOVE, 0, false, time);
}

void injectButton(win32ctl::MouseButton button, POINT point, bool down, DWORD time) {
  Desktop& desk = desktop();
  const DesktopLock lock = lockDesktop();
  const DWORD stamped = stamp(time);
  if (desk.input.cursor.x != point.x || desk.input.cursor.y != point.y) {
    moveCursor(desk, point, stamped);
  }
  const ButtonMessages messages = buttonMessages(button);
  applyKeyTransition(desk.input.asyncKeys, messages.key, down);
  deliverMouse(desk, down ? messages.down : messages.up, messages.key, down, stamped);
}

} // namespace

} // namespace win32::user

using namespace win32::user;

namespace win32ctl {

WIN32_LAYER_API void keyDown(BYTE virtualKey, DWORD time) {
  injectKey(virtualKey, true, 1, time);
}

WIN32_LAYER_API void keyUp(BYTE virtualKey, DWORD time) {
  injectKey(virtualKey, false, 1, time);
}

WIN32_LAYER_API void keyRepeat(BYTE virtualKey, WORD repeatCount, DWORD time) {
  injectKey(virtualKey, true, repeatCount, time);
}

WIN32_LAYER_API void keyPress(BYTE virtualKey) {
  keyDown(virtualKey);
  keyUp(virtualKey);
}

WIN32_LAYER_API void mouseMove(POINT screenPoint, DWORD time) {
  Desktop& desk = desktop();
  const DesktopLock lock = lockDesktop();
  moveCursor(desk, screenPoint, stamp(time));
}

WIN32_LAYER_API void mouseDown(MouseButton button, POINT screenPoint, DWORD time) {
  injectButton(button, screenPoint, true, time);
}

WIN32_LAYER_API void mouseUp(MouseButton button, POINT screenPoint, DWORD time) {
  injectButton(button, screenPoint, false, time);
}

WIN32_LAYER_API void mouseClick(MouseButton button, POINT screenPoint, DWORD time) {
  mouseDown(button, screenPoint, time);
  mouseUp(button, screenPoint, time);
}

WIN32_LAYER_API void mouseDoubleClick(MouseButton button, POINT screenPoint, DWORD time) {
  mouseClick(button, screenPoint, time);
  mouseClick(button, screenPoint, time);
}

} // namespace win32ctl

extern "C" {

WIN32_LAYER_API BOOL WINAPI GetCursorPos(LPPOINT lpPoint) {
  if (lpPoint == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const DesktopLock lock = lockDesktop();
  *lpPoint = desktop().input.cursor;
  return TRUE;
}

WIN32_LAYER_API UINT WINAPI GetDoubleClickTime() {
  return doubleClickTime;
}

} // extern "C"
