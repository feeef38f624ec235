// SetWindowRgn, GetWindowRgn and GetWindowRgnBox. A successful SetWindowRgn makes the region the
// window's, as on Windows: the object stays alive, refuses DeleteObject from the caller, and is deleted
// when the window takes another region or none, or is destroyed. The window then gets WM_WINDOWPOSCHANGING
// and WM_WINDOWPOSCHANGED for its unchanged position, as Windows documents.
#include "fault_injection.h"
#include "painting.h"
#include "window_operations.h"
#include "window_regions.h"

using namespace win32::user;

namespace win32::user {

void releaseWindowRegion(Desktop& desk, Window& window) {
  if (window.shapeRegion != nullptr) {
    desk.gdi.remove(window.shapeRegion);
    window.shapeRegion = nullptr;
  }
  window.shape.reset();
}

} // namespace win32::user

extern "C" {

WIN32_LAYER_API int WINAPI SetWindowRgn(HWND hWnd, HRGN hRgn, BOOL bRedraw) {
  if (win32::injectedFailure(win32ctl::Fault::SetWindowRgn)) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return 0;
  }
  Desktop& desk = desktop();
  DesktopLock lock = lockDesktop();
  Window* window = findWindowOrFail(desk, hWnd);
  if (window == nullptr) {
    return 0;
  }
  GdiObject* region = nullptr;
  if (hRgn != nullptr) {
    region = desk.gdi.find(hRgn, GdiKind::Region);
    if (region == nullptr || (region->window != nullptr && hRgn != window->shapeRegion)) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return 0;
    }
  }
  if (hRgn != window->shapeRegion) {
    releaseWindowRegion(desk, *window);
  }
  if (region != nullptr) {
    region->window = hWnd;
    window->shapeRegion = hRgn;
    window->shape = region->region;
  }
  constexpr UINT unchanged = SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW;
  if (setWindowPos(lock, hWnd, WINDOWPOS{hWnd, nullptr, 0, 0, 0, 0, unchanged}) && bRedraw != FALSE) {
    if ((window = desk.windows.find(hWnd)) != nullptr) {
      invalidate(desk, *window, nullptr, true);
    }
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
