// GDI object storage. Handles are never reused, so a deleted handle stays invalid.
#include "gdi_object_table.h"

#include <algorithm>
#include <cwchar>

namespace win32::user {

LOGFONTW makeLogFont(LONG height, LONG weight, LPCWSTR face) {
  LOGFONTW font{};
  font.lfHeight = height;
  font.lfWeight = weight;
  font.lfCharSet = DEFAULT_CHARSET;
  if (face != nullptr) {
    const std::size_t length = std::min<std::size_t>(std::wcslen(face), LF_FACESIZE - 1);
    std::wmemcpy(font.lfFaceName, face, length);
  }
  return font;
}

GdiObjectTable::GdiObjectTable() {
  const struct {
    int index;
    LOGFONTW font;
  } stockFonts[] = {
      {ANSI_VAR_FONT, makeLogFont(12, FW_NORMAL, L"MS Sans Serif")},
      {SYSTEM_FONT, makeLogFont(16, FW_BOLD, L"System")},
      {DEFAULT_GUI_FONT, makeLogFont(-11, FW_NORMAL, L"MS Shell Dlg")},
  };
  for (const auto& [index, font] : stockFonts) {
    stock_[index] = add(GdiObject{GdiKind::Font, font, Region{}, nullptr, true});
  }
}

HGDIOBJ GdiObjectTable::add(GdiObject object) {
  const auto handle = reinterpret_cast<HGDIOBJ>(nextHandle_);
  nextHandle_ += 4;
  objects_.emplace(handle, std::move(object));
  return handle;
}

GdiObject* GdiObjectTable::find(HGDIOBJ handle) {
  const auto found = objects_.find(handle);
  return found == objects_.end() ? nullptr : &found->second;
}

GdiObject* GdiObjectTable::find(HGDIOBJ handle, GdiKind kind) {
  GdiObject* object = find(handle);
  return object != nullptr && object->kind == kind ? object : nullptr;
}

bool GdiObjectTable::remove(HGDIOBJ handle) {
  const auto found = objects_.find(handle);
  if (found == objects_.end() || found->second.stock) {
    return false;
  }
  objects_.erase(found);
  return true;
}

void GdiObjectTable::removeApplicationObjects() {
  std::erase_if(objects_, [](const auto& entry) { return !entry.second.stock; });
}

std::size_t GdiObjectTable::applicationObjectCount() const {
  return static_cast<std::size_t>(
      std::count_if(objects_.begin(), objects_.end(), [](const auto& entry) { return !entry.second.stock; }));
}

HGDIOBJ GdiObjectTable::stockObject(int index) const {
  const auto found = stock_.find(index);
  return found == stock_.end() ? nullptr : found->second;
}

} // namespace win32::user
