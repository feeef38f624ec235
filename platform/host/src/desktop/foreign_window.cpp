// A window of another process. Windows gives no process a window of another, so the Win32 layer's
// control API marks one of ours as foreign.
#include <win32_desktop.h>

#include "hostctl/host_desktop.h"

namespace hostctl {

HWND HostDesktop::foreignWindow(const wchar_t* title) {
  const HWND foreign = window(nullptr, L"HostForeignWindow", title);
  win32ctl::setOtherProcess(foreign, true);
  return foreign;
}

}  // namespace hostctl
