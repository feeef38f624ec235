// Scan codes (set 1) and characters of the US layout.
#include "virtual_keys.h"

namespace win32::user {

namespace {

constexpr BYTE downBit = 0x80;

bool isDown(const KeyStates& states, BYTE key) {
  return (states[key] & downBit) != 0;
}

// The scan codes of 'A' to 'Z' and of '0' to '9'.
constexpr BYTE letterCodes[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
                                  0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
constexpr BYTE digitCodes[10] = {0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A};
constexpr BYTE numpadCodes[10] = {0x52, 0x4F, 0x50, 0x51, 0x4B, 0x4C, 0x4D, 0x47, 0x48, 0x49};
constexpr wchar_t shiftedDigits[] = L")!@#$%^&*(";

struct KeyRow {
  BYTE virtualKey;
  BYTE code;
  bool extended;
  wchar_t plain;
  wchar_t shifted;
};

constexpr KeyRow otherKeys[] = {
    {VK_ESCAPE, 0x01, false, 0x1B, 0x1B}, {VK_BACK, 0x0E, false, L'\b', L'\b'},
    {VK_TAB, 0x0F, false, L'\t', L'\t'},  {VK_RETURN, 0x1C, false, L'\r', L'\r'},
    {VK_SPACE, 0x39, false, L' ', L' '},  {VK_LSHIFT, 0x2A, false, 0, 0},
    {VK_RSHIFT, 0x36, false, 0, 0},       {VK_LCONTROL, 0x1D, false, 0, 0},
    {VK_RCONTROL, 0x1D, true, 0, 0},      {VK_LMENU, 0x38, false, 0, 0},
    {VK_RMENU, 0x38, true, 0, 0},         {VK_CAPITAL, 0x3A, false, 0, 0},
    {VK_NUMLOCK, 0x45, true, 0, 0},       {VK_SCROLL, 0x46, false, 0, 0},
    {VK_PAUSE, 0x45, false, 0, 0},        {VK_INSERT, 0x52, true, 0, 0},
    {VK_DELETE, 0x53, true, 0, 0},        {VK_HOME, 0x47, true, 0, 0},
    {VK_END, 0x4F, true, 0, 0},           {VK_PRIOR, 0x49, true, 0, 0},
    {VK_NEXT, 0x51, true, 0, 0},          {VK_LEFT, 0x4B, true, 0, 0},
    {VK_UP, 0x48, true, 0, 0},            {VK_RIGHT, 0x4D, true, 0, 0},
    {VK_DOWN, 0x50, true, 0, 0},          {VK_LWIN, 0x5B, true, 0, 0},
    {VK_RWIN, 0x5C, true, 0, 0},          {VK_APPS, 0x5D, true, 0, 0},
    {VK_MULTIPLY, 0x37, false, L'*', L'*'}, {VK_ADD, 0x4E, false, L'+', L'+'},
    {VK_SUBTRACT, 0x4A, false, L'-', L'-'}, {VK_DECIMAL, 0x53, false, L'.', L'.'},
    {VK_DIVIDE, 0x35, true, L'/', L'/'},  {VK_F11, 0x57, false, 0, 0},
    {VK_F12, 0x58, false, 0, 0},          {VK_OEM_1, 0x27, false, L';', L':'},
    {VK_OEM_PLUS, 0x0D, false, L'=', L'+'}, {VK_OEM_COMMA, 0x33, false, L',', L'<'},
    {VK_OEM_MINUS, 0x0C, false, L'-', L'_'}, {VK_OEM_PERIOD, 0x34, false, L'.', L'>'},
    {VK_OEM_2, 0x35, false, L'/', L'?'},  {VK_OEM_3, 0x29, false, L'`', L'~'},
    {VK_OEM_4, 0x1A, false, L'[', L'{'},  {VK_OEM_5, 0x2B, false, L'\\', L'|'},
    {VK_OEM_6, 0x1B, false, L']', L'}'},  {VK_OEM_7, 0x28, false, L'\'', L'"'},
};

const KeyRow* findRow(BYTE virtualKey) {
  for (const KeyRow& row : otherKeys) {
    if (row.virtualKey == virtualKey) {
      return &row;
    }
  }
  return nullptr;
}

} // namespace

ScanCode scanCodeOf(BYTE virtualKey) {
  if (virtualKey >= 'A' && virtualKey <= 'Z') {
    return ScanCode{letterCodes[virtualKey - 'A'], false};
  }
  if (virtualKey >= '0' && virtualKey <= '9') {
    return ScanCode{digitCodes[virtualKey - '0'], false};
  }
  if (virtualKey >= VK_NUMPAD0 && virtualKey <= VK_NUMPAD9) {
    return ScanCode{numpadCodes[virtualKey - VK_NUMPAD0], false};
  }
  if (virtualKey >= VK_F1 && virtualKey <= VK_F10) {
    return ScanCode{static_cast<BYTE>(0x3B + virtualKey - VK_F1), false};
  }
  const KeyRow* row = findRow(virtualKey);
  return row != nullptr ? ScanCode{row->code, row->extended} : ScanCode{};
}

wchar_t characterOf(BYTE virtualKey, const KeyStates& states) {
  const bool shift = isDown(states, VK_SHIFT);
  const bool control = isDown(states, VK_CONTROL) && !isDown(states, VK_MENU);
  if (virtualKey >= 'A' && virtualKey <= 'Z') {
    if (control) {
      return static_cast<wchar_t>(virtualKey - 'A' + 1);
    }
    const bool capsLock = (states[VK_CAPITAL] & 0x01) != 0;
    return static_cast<wchar_t>(shift != capsLock ? virtualKey : virtualKey - 'A' + 'a');
  }
  if (control) {
    return 0;
  }
  if (virtualKey >= '0' && virtualKey <= '9') {
    return shift ? shiftedDigits[virtualKey - '0'] : static_cast<wchar_t>(virtualKey);
  }
  if (virtualKey >= VK_NUMPAD0 && virtualKey <= VK_NUMPAD9) {
    return static_cast<wchar_t>(L'0' + virtualKey - VK_NUMPAD0);
  }
  const KeyRow* row = findRow(virtualKey);
  return row == nullptr ? 0 : (shift ? row->shifted : row->plain);
}

} // namespace win32::user
