// Key state tables: 256 entries, 0x80 while the key is down, 0x01 toggled by each press.
#pragma once

#include <array>

#include <windows.h>

#include <win32/user.h>

namespace win32::user {

using KeyStates = std::array<BYTE, 256>;

// VK_SHIFT for VK_LSHIFT and VK_RSHIFT, VK_CONTROL and VK_MENU likewise; the key itself otherwise.
BYTE genericKey(BYTE key);
// A press or release of a sided or plain key: updates the key and, for sided keys, the generic one
// (down while either side is down). The toggle bit flips on each press of a key that was up.
void applyKeyTransition(KeyStates& states, BYTE key, bool down);

} // namespace win32::user
