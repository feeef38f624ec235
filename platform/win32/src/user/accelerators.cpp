// Accelerator tables: CreateAcceleratorTableW keeps every entry as given except for the 0x80 bit
// (which marks the last entry of a resource table), CopyAcceleratorTableW copies them back, and
// TranslateAcceleratorW turns a matching key into WM_COMMAND with HIWORD(wParam) 1. A virtual-key
// entry matches a key-down message whose Shift, Ctrl and Alt state (the thread's key state) equals
// the entry's; a character entry matches a character message.
#include <algorithm>
#include <vector>

#include "desktop.h"
#include "fault_injection.h"

using namespace win32::user;

namespace {

constexpr BYTE lastEntryFlag = 0x80;

bool isDown(int key) {
  return (GetKeyState(key) & 0x8000) != 0;
}

bool matches(const ACCEL& entry, const MSG& message) {
  const bool keyMessage = message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN;
  const bool charMessage = message.message == WM_CHAR || message.message == WM_SYSCHAR;
  const bool sysMessage = message.message == WM_SYSKEYDOWN || message.message == WM_SYSCHAR;
  const bool alt = isDown(VK_MENU) || (sysMessage && (message.lParam & 0x20000000) != 0);
  if (entry.key != message.wParam || ((entry.fVirt & FALT) != 0) != alt) {
    return false;
  }
  if ((entry.fVirt & FVIRTKEY) == 0) {
    return charMessage;
  }
  return keyMessage && ((entry.fVirt & FSHIFT) != 0) == isDown(VK_SHIFT) &&
         ((entry.fVirt & FCONTROL) != 0) == isDown(VK_CONTROL);
}

std::vector<ACCEL> tableEntries(HACCEL table) {
  const DesktopLock lock = lockDesktop();
  const std::vector<ACCEL>* entries = desktop().accelerators.find(table);
  return entries != nullptr ? *entries : std::vector<ACCEL>{};
}

} // namespace

extern "C" {

WIN32_LAYER_API HACCEL WINAPI CreateAcceleratorTableW(LPACCEL paccel, int cAccel) {
  if (win32::injectedFailure(win32ctl::Fault::CreateAccel)) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  if (paccel == nullptr || cAccel <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::vector<ACCEL> entries(paccel, paccel + cAccel);
  for (ACCEL& entry : entries) {
    entry.fVirt &= static_cast<BYTE>(~lastEntryFlag);
  }
  const DesktopLock lock = lockDesktop();
  return desktop().accelerators.add(std::move(entries));
}

WIN32_LAYER_API int WINAPI CopyAcceleratorTableW(HACCEL hAccelSrc, LPACCEL lpAccelDst, int cAccelEntries) {
  if (lpAccelDst != nullptr && win32::injectedFailure(win32ctl::Fault::CopyAccel)) {
    return 0;
  }
  const DesktopLock lock = lockDesktop();
  const std::vector<ACCEL>* entries = desktop().accelerators.find(hAccelSrc);
  if (entries == nullptr) {
    return 0;
  }
  if (lpAccelDst == nullptr) {
    return static_cast<int>(entries->size());
  }
  const auto count = static_cast<std::size_t>(std::clamp(cAccelEntries, 0, static_cast<int>(entries->size())));
  std::copy_n(entries->begin(), count, lpAccelDst);
  return static_cast<int>(count);
}

WIN32_LAYER_API BOOL WINAPI DestroyAcceleratorTable(HACCEL hAccel) {
  const DesktopLock lock = lockDesktop();
  return desktop().accelerators.remove(hAccel) ? TRUE : FALSE;
}

WIN32_LAYER_API int WINAPI TranslateAcceleratorW(HWND hWnd, HACCEL hAccTable, LPMSG lpMsg) {
  if (lpMsg == nullptr) {
    return 0;
  }
  if (!IsWindow(hWnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  const std::vector<ACCEL> entries = tableEntries(hAccTable);
  if (entries.empty()) {
    SetLastError(ERROR_INVALID_ACCEL_HANDLE);
    return 0;
  }
  const auto match =
      std::find_if(entries.begin(), entries.end(), [lpMsg](const ACCEL& entry) { return matches(entry, *lpMsg); });
  if (match == entries.end()) {
    return 0;
  }
  SendMessageW(hWnd, WM_COMMAND, MAKEWPARAM(match->cmd, 1), 0);
  return 1;
}

} // extern "C"
