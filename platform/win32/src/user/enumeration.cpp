// EnumWindows and EnumChildWindows. The list of windows is taken before the first callback, and
// windows destroyed meanwhile are skipped. EnumWindows lists top-level windows in z-order, newest on
// top, never message-only ones; EnumChildWindows lists descendants depth-first, each child followed
// by its own descendants, and with a NULL parent does what EnumWindows does, as documented.
#include <vector>

#include "callback_escapes.h"
#include "desktop.h"
#include "fault_injection.h"

using namespace win32::user;

namespace {

// Calls back for each window still alive; TRUE if every callback returned TRUE.
BOOL callBack(const std::vector<HWND>& windows, WNDENUMPROC callback, LPARAM lParam) {
  for (HWND window : windows) {
    if (IsWindow(window) && win32::callApplication([&] { return callback(window, lParam); }) == FALSE) {
      return FALSE;
    }
  }
  return TRUE;
}

bool injectedEnumerationFailure() {
  if (!win32::injectedFailure(win32ctl::Fault::EnumWindows)) {
    return false;
  }
  SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return true;
}

std::vector<HWND> topLevelWindows() {
  const DesktopLock lock = lockDesktop();
  return handlesOf(desktop().windows.desktop().children);
}

} // namespace

extern "C" {

WIN32_LAYER_API BOOL WINAPI EnumWindows(WNDENUMPROC lpEnumFunc, LPARAM lParam) {
  if (injectedEnumerationFailure()) {
    return FALSE;
  }
  return callBack(topLevelWindows(), lpEnumFunc, lParam);
}

WIN32_LAYER_API BOOL WINAPI EnumChildWindows(HWND hWndParent, WNDENUMPROC lpEnumFunc, LPARAM lParam) {
  if (hWndParent == nullptr) {
    return EnumWindows(lpEnumFunc, lParam);
  }
  if (injectedEnumerationFailure()) {
    return FALSE;
  }
  std::vector<HWND> children;
  {
    Desktop& desk = desktop();
    const DesktopLock lock = lockDesktop();
    const Window* parent = desk.windows.find(hWndParent);
    if (parent == nullptr) {
      return FALSE;
    }
    children = handlesOf(desk.windows.descendants(*parent));
  }
  // A parent without children reports FALSE, as nothing was enumerated.
  return !children.empty() && callBack(children, lpEnumFunc, lParam) ? TRUE : FALSE;
}

} // extern "C"
