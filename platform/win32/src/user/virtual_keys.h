// The US keyboard: scan codes of virtual keys and the characters keys type.
#pragma once

#include <windows.h>

#include "key_state.h"

namespace win32::user {

struct ScanCode {
  BYTE code = 0;
  bool extended = false;  // an E0-prefixed key: lParam bit 24
};

ScanCode scanCodeOf(BYTE virtualKey);
// The character a key-down of this key types with this key state, or 0 for none.
wchar_t characterOf(BYTE virtualKey, const KeyStates& states);

} // namespace win32::user
