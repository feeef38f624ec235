// GDI objects by handle: fonts, regions and device contexts, and the stock fonts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>

#include <windows.h>

#include <win32/gdi.h>

#include "region.h"

namespace win32::user {

enum class GdiKind { Font, Region, DeviceContext };

struct GdiObject {
  GdiKind kind = GdiKind::Font;
  LOGFONTW font{};        // fonts
  Region region;          // regions
  HWND window = nullptr;  // device contexts: their window, or NULL for the screen; regions: the window
                          // that took the region with SetWindowRgn, which owns it from then on
  bool stock = false;     // never deleted
};

// A LOGFONTW with the given height, weight and face (cut to LF_FACESIZE - 1 characters; NULL for none).
LOGFONTW makeLogFont(LONG height, LONG weight, LPCWSTR face);

class GdiObjectTable {
 public:
  GdiObjectTable();

  HGDIOBJ add(GdiObject object);
  // The live object of that kind, or null.
  GdiObject* find(HGDIOBJ handle, GdiKind kind);
  GdiObject* find(HGDIOBJ handle);
  // Deletes a live non-stock object; false otherwise.
  bool remove(HGDIOBJ handle);
  // Deletes every object but the stock ones.
  void removeApplicationObjects();
  std::size_t applicationObjectCount() const;
  // DeleteObject calls refused because the region belongs to a window: the caller's fault.
  std::size_t refusedOwnedDeletes = 0;
  // The stock object for a GetStockObject index, or NULL.
  HGDIOBJ stockObject(int index) const;

 private:
  std::map<HGDIOBJ, GdiObject> objects_;
  std::map<int, HGDIOBJ> stock_;
  std::uintptr_t nextHandle_ = 0x40010;
};

} // namespace win32::user
