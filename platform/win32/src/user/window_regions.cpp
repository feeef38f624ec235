// SetWindowRgn, GetWindowRgn and GetWindowRgnBox. A window keeps its own copy of the region; a
// successful SetWindowRgn deletes the region object it was given, so that a caller who keeps
// using the handle finds it invalid instead of changing the window's shape behind its back.
#include "fault_injection.h"
#include "painting.h"

using namespace win32::user;

extern "C" {

WIN32_LAYER_API int WINAPI SetWindowRgn(HWND hWnd, HRGN hRgn, BOOL bRedraw) {
  if (win32::injectedFailure(win32ctl::Fault::SetWindowRgn)) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return 0;
  }
  Desktop& desk = desktop();
  const DesktopLock lock = lockDesktop();
  Window* window = findWindowOrFail(desk, hWnd);
  if (window == nullptr) {
    return 0;
  }
  if (hRgn == nullptr) {
    window->shape.reset();
  } else {
    const GdiObject* region = desk.gdi.find(hRgn, GdiKind::Region);
    if (region == nullptr) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return 0;
    }
    window->shape = region->region;
    desk.gdi.remove(hRgn);
  }
  if (bRedraw != FALSE) {
    invalidate(desk, *window, nullptr, true);
  }
  return 1;
}

WIN32_LAYER_API int WINAPI GetWindowRgn(HWND hWnd, HRGN hRgn) {
  Desktop& desk = desktop();
  const DesktopLock lock = lockDesktop();
  const Window* window = findWindowOrFail(desk, hWnd);
  GdiObject* region = desk.gdi.find(hRgn, GdiKind::Region);
  if (window == nullptr || !window->shape || region == nullptr) {
    return ERROR;
  }
  region->region = *window->shape;
  return region->region.complexity();
}

WIN32_LAYER_API int WINAPI GetWindowRgnBox(HWND hWnd, LPRECT lprc) {
  Desktop& desk = desktop();
  const DesktopLock lock = lockDesktop();
  const Window* window = findWindowOrFail(desk, hWnd);
  if (window == nullptr || !window->shape || lprc == nullptr) {
    return ERROR;
  }
  *lprc = window->shape->box();
  return window->shape->complexity();
}

} // extern "C"
