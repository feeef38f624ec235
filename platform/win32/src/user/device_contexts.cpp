// GetDC/ReleaseDC and the screen's capabilities: the screen is 32 bits deep and its DPI is the
// desktop's (96 unless the control API sets another).
#include "device_contexts.h"

#include "fault_injection.h"

namespace win32::user {

HDC createDeviceContext(Desktop& desk, HWND window) {
  return static_cast<HDC>(desk.gdi.add(GdiObject{GdiKind::DeviceContext, LOGFONTW{}, Region{}, window, false}));
}

bool releaseDeviceContext(Desktop& desk, HWND window, HDC dc) {
  const GdiObject* object = desk.gdi.find(dc, GdiKind::DeviceContext);
  if (object == nullptr || object->window != window) {
    return false;
  }
  desk.gdi.remove(dc);
  return true;
}

} // namespace win32::user

using namespace win32::user;

extern "C" {

WIN32_LAYER_API HDC WINAPI GetDC(HWND hWnd) {
  Desktop& desk = desktop();
  const DesktopLock lock = lockDesktop();
  if (hWnd != nullptr && findWindowOrFail(desk, hWnd) == nullptr) {
    return nullptr;
  }
  if (win32::injectedFailure(win32ctl::Fault::GetDC)) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  return createDeviceContext(desk, hWnd);
}

WIN32_LAYER_API int WINAPI ReleaseDC(HWND hWnd, HDC hDC) {
  Desktop& desk = desktop();
  const DesktopLock lock = lockDesktop();
  return releaseDeviceContext(desk, hWnd, hDC) ? 1 : 0;
}

WIN32_LAYER_API int WINAPI GetDeviceCaps(HDC hdc, int index) {
  Desktop& desk = desktop();
  const DesktopLock lock = lockDesktop();
  if (desk.gdi.find(hdc, GdiKind::DeviceContext) == nullptr) {
    return 0;
  }
  switch (index) {
    case LOGPIXELSX:
    case LOGPIXELSY:
      return desk.screenDpi;
    case HORZRES:
      return screenSize.cx;
    case VERTRES:
      return screenSize.cy;
    case BITSPIXEL:
      return 32;
    case PLANES:
      return 1;
    default:
      return 0;
  }
}

} // extern "C"
