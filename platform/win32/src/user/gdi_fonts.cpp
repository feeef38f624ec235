// gdi32 fonts: a font is the LOGFONTW it was created with, valid until DeleteObject.
#include "gdi_fonts.h"

#include <algorithm>
#include <cstring>

#include "desktop.h"
#include "fault_injection.h"

namespace win32::user {

HFONT createFontRecord(const LOGFONTW& font) {
  Desktop& desk = desktop();
  const DesktopLock lock = lockDesktop();
  return static_cast<HFONT>(desk.gdi.add(GdiObject{GdiKind::Font, font, Region{}, nullptr, false}));
}

std::optional<LOGFONTW> fontRecord(HFONT font) {
  Desktop& desk = desktop();
  const DesktopLock lock = lockDesktop();
  if (const GdiObject* object = desk.gdi.find(font, GdiKind::Font)) {
    return object->font;
  }
  return std::nullopt;
}

void deleteFontRecord(HFONT font) {
  Desktop& desk = desktop();
  const DesktopLock lock = lockDesktop();
  if (desk.gdi.find(font, GdiKind::Font) != nullptr) {
    desk.gdi.remove(font);
  }
}

} // namespace win32::user

using namespace win32::user;

extern "C" {

WIN32_LAYER_API HFONT WINAPI CreateFontIndirectW(const LOGFONTW* lplf) {
  if (lplf == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (win32::injectedFailure(win32ctl::Fault::CreateFont)) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  LOGFONTW font = *lplf;
  font.lfFaceName[LF_FACESIZE - 1] = L'\0';
  return createFontRecord(font);
}

WIN32_LAYER_API HFONT WINAPI CreateFontW(int cHeight, int cWidth, int cEscapement, int cOrientation, int cWeight,
                                         DWORD bItalic, DWORD bUnderline, DWORD bStrikeOut, DWORD iCharSet,
                                         DWORD iOutPrecision, DWORD iClipPrecision, DWORD iQuality,
                                         DWORD iPitchAndFamily, LPCWSTR pszFaceName) {
  LOGFONTW font = makeLogFont(cHeight, cWeight, pszFaceName);
  font.lfWidth = cWidth;
  font.lfEscapement = cEscapement;
  font.lfOrientation = cOrientation;
  font.lfItalic = static_cast<BYTE>(bItalic);
  font.lfUnderline = static_cast<BYTE>(bUnderline);
  font.lfStrikeOut = static_cast<BYTE>(bStrikeOut);
  font.lfCharSet = static_cast<BYTE>(iCharSet);
  font.lfOutPrecision = static_cast<BYTE>(iOutPrecision);
  font.lfClipPrecision = static_cast<BYTE>(iClipPrecision);
  font.lfQuality = static_cast<BYTE>(iQuality);
  font.lfPitchAndFamily = static_cast<BYTE>(iPitchAndFamily);
  return CreateFontIndirectW(&font);
}

WIN32_LAYER_API HGDIOBJ WINAPI GetStockObject(int i) {
  Desktop& desk = desktop();
  const DesktopLock lock = lockDesktop();
  return desk.gdi.stockObject(i);
}

WIN32_LAYER_API int WINAPI GetObjectW(HANDLE h, int c, LPVOID pv) {
  const std::optional<LOGFONTW> font = fontRecord(static_cast<HFONT>(h));
  if (!font) {
    return 0;
  }
  if (pv == nullptr) {
    return static_cast<int>(sizeof(LOGFONTW));
  }
  const int size = c < 0 ? 0 : std::min(c, static_cast<int>(sizeof(LOGFONTW)));
  std::memcpy(pv, &*font, static_cast<std::size_t>(size));
  return size;
}

} // extern "C"
