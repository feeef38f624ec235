// gdi32 region objects.
#include <algorithm>

#include "desktop.h"
#include "fault_injection.h"

using namespace win32::user;

namespace {

HRGN createRegionObject(Region region) {
  if (win32::injectedFailure(win32ctl::Fault::CreateRgn)) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  Desktop& desk = desktop();
  const DesktopLock lock = lockDesktop();
  return static_cast<HRGN>(desk.gdi.add(GdiObject{GdiKind::Region, LOGFONTW{}, std::move(region), nullptr, false}));
}

// The rectangle between two corners given in either order.
RECT normalized(int x1, int y1, int x2, int y2) {
  return RECT{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

} // namespace

extern "C" {

WIN32_LAYER_API HRGN WINAPI CreateRectRgn(int x1, int y1, int x2, int y2) {
  return createRegionObject(Region::rectangle(normalized(x1, y1, x2, y2)));
}

WIN32_LAYER_API HRGN WINAPI CreateEllipticRgn(int x1, int y1, int x2, int y2) {
  return createRegionObject(Region::ellipse(normalized(x1, y1, x2, y2)));
}

WIN32_LAYER_API int WINAPI GetRgnBox(HRGN hrgn, LPRECT lprc) {
  Desktop& desk = desktop();
  const DesktopLock lock = lockDesktop();
  const GdiObject* object = desk.gdi.find(hrgn, GdiKind::Region);
  if (object == nullptr || lprc == nullptr) {
    return ERROR;
  }
  *lprc = object->region.box();
  return object->region.complexity();
}

} // extern "C"
