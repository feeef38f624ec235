#include "ui/shortcut_gate.h"

#include <hostsdk/hostsdk.h>

#include <array>
#include <cwchar>
#include <cwctype>
#include <memory>
#include <span>

#include "bridge/native_bridge.h"
#include "bridge/script_events.h"
#include "ui/compat_switches.h"
#include "ui/interception_failure.h"

namespace {

constexpr int largestAcceleratorTable = 0x4000;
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

// Keys typed into edit, rich-edit and Scintilla controls are never gated.
bool isTextWindow(HWND window) {
  wchar_t className[128] = {};
  if (GetClassNameW(window, className, 128) == 0) className[0] = L'\0';
  for (wchar_t& character : className) character = static_cast<wchar_t>(std::towlower(character));
  return std::wcsstr(className, L"edit") || std::wcsstr(className, L"scintilla");
}

BYTE heldModifiers() {
  BYTE mask = FVIRTKEY;
  if (GetKeyState(VK_SHIFT) < 0) mask |= FSHIFT;
  if (GetKeyState(VK_CONTROL) < 0) mask |= FCONTROL;
  if (GetKeyState(VK_MENU) < 0) mask |= FALT;
  return mask;
}

// Zeroed accelerator entries on the host heap; a failed allocation throws std::bad_alloc, which fails the
// gate at the accelerator-read stage.
class AcceleratorEntries {
 public:
  explicit AcceleratorEntries(int count)
      : count_(static_cast<size_t>(count)),
        entries_(static_cast<ACCEL*>(MaxHeapOperators::operator new[](count_ * sizeof(ACCEL)))) {
    std::uninitialized_value_construct_n(entries_, count_);
  }
  ~AcceleratorEntries() { MaxHeapOperators::operator delete[](entries_); }
  AcceleratorEntries(const AcceleratorEntries&) = delete;
  AcceleratorEntries& operator=(const AcceleratorEntries&) = delete;

  ACCEL* data() const { return entries_; }
  int count() const { return static_cast<int>(count_); }

 private:
  size_t count_;
  ACCEL* entries_;
};

int matchAccelerators(std::span<const ACCEL> entries, const ShortcutTable& table, BYTE modifiers, WPARAM key) {
  for (const ACCEL& entry : entries)
    if ((entry.fVirt & modifierBits) == modifiers && entry.key == key && lists(table, entry.cmd)) return entry.cmd;
  return 0;
}

// 0 when the table has no usable accelerators or none matches.
int lookUpInTable(NativeBridge& bridge, IActionManager& actions, const ShortcutTable& table, BYTE modifiers,
                  WPARAM key) {
  ActionTable* actionTable = actions.FindTable(table.id);
  HACCEL accelerators = actionTable ? actionTable->GetHAccel() : nullptr;
  if (!accelerators) return 0;

  bridge.shortcutStage = 3;
  const int count = CopyAcceleratorTableW(accelerators, nullptr, 0);
  if (count < 1 || count > largestAcceleratorTable) return 0;
  const AcceleratorEntries entries(count);

  bridge.shortcutStage = 4;
  // Entries the copy does not fill stay zeroed, and a zero entry never matches: a table that has gone away
  // since it was counted simply offers nothing.
  CopyAcceleratorTableW(accelerators, entries.data(), entries.count());
  return matchAccelerators({entries.data(), static_cast<size_t>(entries.count())}, table, modifiers, key);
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

  bridge.shortcutStage = 1;
  if (!AcceleratorsEnabled()) return 0;
  Interface* host = GetCOREInterface();
  HWND mainWindow = host->GetMAXHWnd();
  if (mainWindow && !IsWindowEnabled(mainWindow)) return 0;
  if (isTextWindow(message.hwnd)) return 0;

  const BYTE modifiers = heldModifiers();
  for (const ShortcutTable& table : shortcutTables) {
    if (!(bridge.*table.enabled)) continue;
    bridge.shortcutStage = 2;
    IActionManager* actions = host->GetActionManager();
    if (!actions) return 0;
    if (const int command = lookUpInTable(bridge, *actions, table, modifiers, message.wParam)) return command;
  }
  return 0;
}

// Offers the command to the script (the shortcut event) and answers whether it took the key. A gated key
// pressed while another key's event runs (its script pumps messages) is decided on its own: once its
// answer is read, the outer event finds NativeCommand and NativeAccepted as its own script left them.
bool offerShortcut(NativeBridge& bridge, int command) {
  const bool nested = bridge.shortcutOffersRunning > 0;
  const int outerCommand = bridge.nativeCommand;
  const bool outerAccepted = bridge.nativeAccepted;
  bridge.nativeCommand = command;
  bridge.nativeAccepted = false;
  ++bridge.shortcutOffersRunning;
  raiseScriptEvent(bridge, shortcutEvent);
  --bridge.shortcutOffersRunning;
  const bool accepted = bridge.nativeAccepted;
  if (nested) {
    bridge.nativeCommand = outerCommand;
    bridge.nativeAccepted = outerAccepted;
  }
  return accepted;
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
  if (offerShortcut(bridge, command)) {
    message.message = WM_NULL;
    bridge.acceptedKey = navigation ? 0 : key;
    bridge.acceptedCommand = navigation ? 0 : command;
  } else {
    bridge.acceptedKey = 0;
    bridge.acceptedCommand = 0;
  }
}

void failShortcutGate(NativeBridge& bridge, const MSG& message) noexcept {
  bridge.shortcutGateFailed = true;
  bridge.nativeShortcuts = false;
  bridge.nativeNavigation = false;
  reportFailure(bridge, bridge.shortcutError, stageFailureText(bridge.shortcutStage), message.message,
                message.wParam);
}
