// EnumWindows and EnumChildWindows. The list of windows is taken before the first callback, and
// windows destroyed meanwhile are skipped. EnumWindows lists top-level windows in z-order, newest on
// top, never message-only ones; EnumChildWindows lists descendants depth-first, each child followed
// by its own descendants, and with a NULL parent does what EnumWindows does, as documented.
#include <cstdint>
#include <optional>
#include <vector>

#include "callback_escapes.h"
#include "desktop.h"
#include "fault_injection.h"

using namespace win32::user;

namespace {

// The windows to call back for, as listed under the lock, and how many windows had been removed then.
struct Listing {
  std::vector<HWND> windows;
  std::uint64_t removals = 0;
};

// Calls back for each window still alive; TRUE if every callback returned TRUE. While no window has been
// removed since the listing, every window listed still exists.
BOOL callBack(const Listing& listing, WNDENUMPROC callback, LPARAM lParam) {
  const WindowTree& windows = desktop().windows;
  for (HWND window : listing.windows) {
    if (windows.removals() != listing.removals && !IsWindow(window)) {
      continue;
    }
    if (win32::callApplication([&] { return callback(window, lParam); }) == FALSE) {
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

Listing topLevelWindows() {
  Desktop& desk = desktop();
  const DesktopLock lock = lockDesktop();
  return Listing{handlesOf(desk.windows.desktop().children), desk.windows.removals()};
}

// Nothing for a parent that names no window.
std::optional<Listing> descendantsOf(HWND parentHandle) {
  Desktop& desk = desktop();
  const DesktopLock lock = lockDesktop();
  const Window* parent = desk.windows.find(parentHandle);
  if (parent == nullptr) {
    return std::nullopt;
  }
  Listing listing{{}, desk.windows.removals()};
  listing.windows.reserve(parent->children.size());
  auto list = [&listing](const Window& descendant) { listing.windows.push_back(descendant.handle); };
  WindowTree::visitDescendants(*parent, list);
  return listing;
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
  const std::optional<Listing> descendants = descendantsOf(hWndParent);
  // A parent without children reports FALSE, as nothing was enumerated.
  return descendants && !descendants->windows.empty() && callBack(*descendants, lpEnumFunc, lParam) ? TRUE : FALSE;
}

} // extern "C"
