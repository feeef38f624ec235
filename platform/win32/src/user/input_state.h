// Desktop-wide input state: what the hardware would know, shared by all threads.
#pragma once

#include <array>

#include <windows.h>

#include <win32/user.h>

namespace win32::user {

struct InputState {
  std::array<BYTE, 256> asyncKeys{};  // 0x80 while a key or button is down
  POINT cursor{};
  DWORD keyboardThread = 0;     // the thread that last took the focus gets the keys
  HWND mouseCapture = nullptr;  // the latest capture of any thread gets the mouse
  struct Click {
    HWND window = nullptr;
    UINT message = 0;  // the button-down message of the click
    DWORD time = 0;
    POINT point{};
  } lastClick;  // for double-click detection
};

} // namespace win32::user
