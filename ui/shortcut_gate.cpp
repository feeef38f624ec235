#include "ui/shortcut_gate.h"

#include <hostsdk/hostsdk.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <cwctype>
#include <span>
#include <string_view>

#include "bridge/native_bridge.h"
#include "bridge/script_events.h"
#include "ui/compat_switches.h"
#include "ui/interception_failure.h"

namespace {

constexpr int largestAcceleratorTable = 0x4000;
constexpr int classNameSize = 128;
constexpr LPARAM previousKeyDown = LPARAM{1} << 30;
constexpr BYTE modifierBits = FVIRTKEY | FSHIFT | FCONTROL | FALT;

struct ShortcutTable {
  ActionTableId id;
  bool NativeBridge::*enabled;
  std::array<int, 4> commands;  // unused slots are 0, never a command
};

constexpr std::array<ShortcutTable, 2> shortcutTables{{
    {0x39F804F6, &NativeBridge::nativeShortcuts, {40015, 40138, 40141, 40142}},
    {0, &NativeBridge::nativeNavigation, {40193, 40194, 0, 0}},
}};

bool isKeyDown(UINT message) { return message == WM_KEYDOWN || message == WM_SYSKEYDOWN; }
bool isKeyUp(UINT message) { return message == WM_KEYUP || message == WM_SYSKEYUP; }
bool isNavigation(int command) { return command == 40193 || command == 40194; }

bool lists(const ShortcutTable& table, int command) {
  for (int listed : table.commands)
    if (listed != 0 && listed == command) return true;
  return false;
}

// A letter or digit that towlower gives back unchanged whatever the locale: a lower-case ASCII letter has
// no other lower case, and a digit none at all.
bool lowersToItself(wchar_t character) {
  return (character >= L'a' && character <= L'z') || (character >= L'0' && character <= L'9');
}

// Keys typed into edit, rich-edit and Scintilla controls are never gated. Only the characters of the
// name are lowered and searched: the rest of the buffer is never read.
bool isTextWindow(HWND window) {
  std::array<wchar_t, classNameSize> className;
  const int length = std::clamp(GetClassNameW(window, className.data(), classNameSize), 0, classNameSize - 1);
  const std::span<wchar_t> name(className.data(), static_cast<size_t>(length));
  for (wchar_t& character : name)
    if (!lowersToItself(character)) character = static_cast<wchar_t>(std::towlower(character));
  const std::wstring_view lowered(name.data(), name.size());
  return lowered.find(L"edit") != std::wstring_view::npos || lowered.find(L"scintilla") != std::wstring_view::npos;
}

// The modifier mask of the press, read from the key state once an entry's key matches it: most presses
// match no entry's key and need none.
class HeldModifiers {
 public:
  BYTE mask() {
    if (!read_) {
      mask_ = FVIRTKEY;
      if (GetKeyState(VK_SHIFT) < 0) mask_ |= FSHIFT;
      if (GetKeyState(VK_CONTROL) < 0) mask_ |= FCONTROL;
      if (GetKeyState(VK_MENU) < 0) mask_ |= FALT;
      read_ = true;
    }
    return mask_;
  }

 private:
  BYTE mask_ = 0;
  bool read_ = false;
};

// The entries are searched for the low byte of the key with memchr, which reads many bytes at a time: an
// entry without that byte anywhere cannot hold the key, and the entry where it is found is compared in
// full before the search goes on with the next. The entries come in table order, so the first match found
// is the table's first.
int matchAccelerators(std::span<const ACCEL> entries, const ShortcutTable& table, HeldModifiers& modifiers,
                      WPARAM key) {
  if (key > 0xFFFF) return 0;  // no entry's key is that large
  const auto pressed = static_cast<WORD>(key);
  const auto* bytes = reinterpret_cast<const unsigned char*>(entries.data());
  for (size_t offset = 0; offset < entries.size_bytes();) {
    const void* found = std::memchr(bytes + offset, pressed & 0xFF, entries.size_bytes() - offset);
    if (!found) return 0;
    const auto index = static_cast<size_t>(static_cast<const unsigned char*>(found) - bytes) / sizeof(ACCEL);
    const ACCEL& entry = entries[index];
    if (entry.key == pressed && (entry.fVirt & modifierBits) == modifiers.mask() && lists(table, entry.cmd))
      return entry.cmd;
    offset = (index + 1) * sizeof(ACCEL);
  }
  return 0;
}

// 0 when the table has no usable accelerators or none matches. Only the entries copied are scanned: a
// table that has gone away since it was counted copies none and offers nothing.
int lookUpInTable(NativeBridge& bridge, IActionManager& actions, const ShortcutTable& table, HeldModifiers& modifiers,
                  WPARAM key) {
  ActionTable* actionTable = actions.FindTable(table.id);
  HACCEL accelerators = actionTable ? actionTable->GetHAccel() : nullptr;
  if (!accelerators) return 0;

  bridge.shortcutStage.store(3, std::memory_order_relaxed);
  const int count = CopyAcceleratorTableW(accelerators, nullptr, 0);
  if (count < 1 || count > largestAcceleratorTable) return 0;
  ACCEL* entries = bridge.acceleratorCopy.room(count);

  bridge.shortcutStage.store(4, std::memory_order_relaxed);
  const int copied = std::clamp(CopyAcceleratorTableW(accelerators, entries, count), 0, count);
  return matchAccelerators({entries, static_cast<size_t>(copied)}, table, modifiers, key);
}

const wchar_t* stageFailureText(int stage) {
  switch (stage) {
    case 1: return L"C++ shortcut gate failed";
    case 2: return L"C++ shortcut table lookup failed";
    case 3: return L"C++ shortcut accelerator read failed";
    case 4: return L"C++ shortcut accelerator copy failed";
    default: return L"C++ shortcut processing failed";
  }
}

// The command id of the gated accelerator that the key press `message` matches, or 0.
int lookUpShortcut(NativeBridge& bridge, const MSG& message) {
  if (!(bridge.compatMask & compat::shortcutGate) || bridge.shortcutGateFailed ||
      !(bridge.nativeShortcuts || bridge.nativeNavigation) || !isKeyDown(message.message))
    return 0;

  bridge.shortcutStage.store(1, std::memory_order_relaxed);
  if (!AcceleratorsEnabled()) return 0;
  Interface* host = GetCOREInterface();
  HWND mainWindow = host->GetMAXHWnd();
  if (mainWindow && !IsWindowEnabled(mainWindow)) return 0;
  if (isTextWindow(message.hwnd)) return 0;

  HeldModifiers modifiers;
  for (const ShortcutTable& table : shortcutTables) {
    if (!(bridge.*table.enabled)) continue;
    bridge.shortcutStage.store(2, std::memory_order_relaxed);
    IActionManager* actions = host->GetActionManager();
    if (!actions) return 0;
    if (const int command = lookUpInTable(bridge, *actions, table, modifiers, message.wParam)) return command;
  }
  return 0;
}

enum class ShortcutAnswer { taken, declined, voided };

// Offers the command to the script (the shortcut event). A gated key pressed while another key's event
// runs (its script pumps messages) is decided on its own: once its answer is read, the outer event finds
// NativeCommand and NativeAccepted as its own script left them. An answer belongs to the binding it was
// given on: when the event's script, or one nested in it, ends, renews or resets the binding, the answer
// is void and nothing is written back.
ShortcutAnswer offerShortcut(NativeBridge& bridge, int command) {
  const bool nested = bridge.shortcutOffersRunning > 0;
  const int outerCommand = bridge.nativeCommand;
  const bool outerAccepted = bridge.nativeAccepted;
  const unsigned epoch = bridge.bindingEpoch;
  bridge.nativeCommand = command;
  bridge.nativeAccepted = false;
  ++bridge.shortcutOffersRunning;
  raiseScriptEvent(bridge, shortcutEvent);
  --bridge.shortcutOffersRunning;
  if (bridge.bindingEpoch != epoch) return ShortcutAnswer::voided;
  const bool accepted = bridge.nativeAccepted;
  if (nested) {
    bridge.nativeCommand = outerCommand;
    bridge.nativeAccepted = outerAccepted;
  }
  return accepted ? ShortcutAnswer::taken : ShortcutAnswer::declined;
}

}  // namespace

void runShortcutGate(NativeBridge& bridge, MSG& message) {
  const bool freshPress = isKeyDown(message.message) && !(message.lParam & previousKeyDown);
  if (freshPress || (isKeyUp(message.message) && message.wParam == bridge.acceptedKey)) {
    bridge.acceptedKey = 0;
    bridge.acceptedCommand = 0;
  }

  const int command = lookUpShortcut(bridge, message);
  if (command == 0) return;
  const bool navigation = isNavigation(command);

  if ((message.lParam & previousKeyDown) && !navigation && message.wParam == bridge.acceptedKey &&
      command == bridge.acceptedCommand) {
    message.message = WM_NULL;
    return;
  }

  const WPARAM key = message.wParam;
  switch (offerShortcut(bridge, command)) {
    case ShortcutAnswer::taken:
      message.message = WM_NULL;
      bridge.acceptedKey = navigation ? 0 : key;
      bridge.acceptedCommand = navigation ? 0 : command;
      break;
    case ShortcutAnswer::declined:
      bridge.acceptedKey = 0;
      bridge.acceptedCommand = 0;
      break;
    case ShortcutAnswer::voided:  // the key goes on to the host; the new binding holds no accepted key
      break;
  }
}

void failShortcutGate(NativeBridge& bridge, const MSG& message) noexcept {
  bridge.shortcutGateFailed = true;
  bridge.nativeShortcuts = false;
  bridge.nativeNavigation = false;
  reportFailure(bridge, bridge.shortcutError, stageFailureText(bridge.shortcutStage), message.message,
                message.wParam);
}
