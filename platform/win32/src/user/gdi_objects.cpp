// gdi32 object lifetime: DeleteObject and GetObjectType for every kind of object.
#include "desktop.h"
#include "fault_injection.h"

using namespace win32::user;

extern "C" {

WIN32_LAYER_API BOOL WINAPI DeleteObject(HGDIOBJ ho) {
  if (ho == nullptr || win32::injectedFailure(win32ctl::Fault::DeleteObject)) {
    return FALSE;
  }
  Desktop& desk = desktop();
  const DesktopLock lock = lockDesktop();
  const GdiObject* object = desk.gdi.find(ho);
  // A device context goes back with ReleaseDC or EndPaint; a stock object is never deleted.
  if (object == nullptr || object->kind == GdiKind::DeviceContext) {
    return FALSE;
  }
  // A region that a window took is the system's now; deleting it is the caller's fault.
  if (object->kind == GdiKind::Region && object->window != nullptr) {
    ++desk.gdi.refusedOwnedDeletes;
    return FALSE;
  }
  if (!object->stock) {
    desk.gdi.remove(ho);
  }
  return TRUE;
}

WIN32_LAYER_API DWORD WINAPI GetObjectType(HGDIOBJ h) {
  Desktop& desk = desktop();
  const DesktopLock lock = lockDesktop();
  const GdiObject* object = desk.gdi.find(h);
  if (object == nullptr) {
    return 0;
  }
  switch (object->kind) {
    case GdiKind::Font:
      return OBJ_FONT;
    case GdiKind::Region:
      return OBJ_REGION;
    case GdiKind::DeviceContext:
      return OBJ_DC;
  }
  return 0;
}

} // extern "C"
