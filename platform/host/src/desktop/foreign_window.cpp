// Windows of another process. Windows gives no process a window of another, so the Win32 layer's
// control API marks one of ours as foreign.
#include <win32_desktop.h>

#include "desktop/host_desktop_state.h"
#include "hostctl/host_desktop.h"

namespace hostctl {

HWND HostDesktop::foreignWindow(const wchar_t* title) {
  const HWND foreign = window(nullptr, L"HostForeignWindow", title);
  win32ctl::setOtherProcess(foreign, true);
  return foreign;
}

// The classes are found by name alone, as the controls' are.
HWND HostDesktop::foreignWindow(HWND parent, const wchar_t* className) {
  const HWND foreign = state_->create(className, L"", WS_CHILD | WS_VISIBLE, parent, nullptr);
  win32ctl::setOtherProcess(foreign, true);
  return foreign;
}

}  // namespace hostctl
