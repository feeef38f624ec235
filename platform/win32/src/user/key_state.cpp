// Key state tables and GetKeyState, GetAsyncKeyState, GetKeyboardState and SetKeyboardState.
#include "key_state.h"

#include <algorithm>

#include "desktop.h"

namespace win32::user {

namespace {

constexpr BYTE downBit = 0x80;
constexpr BYTE toggleBit = 0x01;

void setKey(KeyStates& states, BYTE key, bool down) {
  if (down) {
    if ((states[key] & downBit) == 0) {
      states[key] ^= toggleBit;
    }
    states[key] |= downBit;
  } else {
    states[key] &= static_cast<BYTE>(~downBit);
  }
}

// The sided keys of a generic key, or none.
std::array<BYTE, 2> sidesOf(BYTE generic) {
  switch (generic) {
    case VK_SHIFT:
      return {VK_LSHIFT, VK_RSHIFT};
    case VK_CONTROL:
      return {VK_LCONTROL, VK_RCONTROL};
    case VK_MENU:
      return {VK_LMENU, VK_RMENU};
    default:
      return {0, 0};
  }
}

} // namespace

BYTE genericKey(BYTE key) {
  switch (key) {
    case VK_LSHIFT:
    case VK_RSHIFT:
      return VK_SHIFT;
    case VK_LCONTROL:
    case VK_RCONTROL:
      return VK_CONTROL;
    case VK_LMENU:
    case VK_RMENU:
      return VK_MENU;
    default:
      return key;
  }
}

void applyKeyTransition(KeyStates& states, BYTE key, bool down) {
  setKey(states, key, down);
  const BYTE generic = genericKey(key);
  if (generic != key) {
    const auto [left, right] = sidesOf(generic);
    setKey(states, generic, ((states[left] | states[right]) & downBit) != 0);
  }
}

} // namespace win32::user

using namespace win32::user;

extern "C" {

WIN32_LAYER_API SHORT WINAPI GetKeyState(int nVirtKey) {
  Desktop& desk = desktop();
  const DesktopLock lock = lockDesktop();
  const BYTE state = desk.queues.current()->keyState[static_cast<BYTE>(nVirtKey)];
  return static_cast<SHORT>(((state & 0x80) != 0 ? 0xFF80 : 0) | (state & 0x01));
}

WIN32_LAYER_API SHORT WINAPI GetAsyncKeyState(int vKey) {
  Desktop& desk = desktop();
  const DesktopLock lock = lockDesktop();
  return static_cast<SHORT>((desk.input.asyncKeys[static_cast<BYTE>(vKey)] & 0x80) != 0 ? 0x8000 : 0);
}

WIN32_LAYER_API BOOL WINAPI GetKeyboardState(PBYTE lpKeyState) {
  if (lpKeyState == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  Desktop& desk = desktop();
  const DesktopLock lock = lockDesktop();
  const KeyStates& states = desk.queues.current()->keyState;
  std::copy(states.begin(), states.end(), lpKeyState);
  return TRUE;
}

WIN32_LAYER_API BOOL WINAPI SetKeyboardState(LPBYTE lpKeyState) {
  if (lpKeyState == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  Desktop& desk = desktop();
  const DesktopLock lock = lockDesktop();
  KeyStates& states = desk.queues.current()->keyState;
  std::copy(lpKeyState, lpKeyState + states.size(), states.begin());
  return TRUE;
}

} // extern "C"
