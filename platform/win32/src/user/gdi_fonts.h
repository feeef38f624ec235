// Font objects for the layer's own use (the controls' fonts), without injected failures.
#pragma once

#include <optional>

#include <windows.h>

#include <win32/gdi.h>

namespace win32::user {

HFONT createFontRecord(const LOGFONTW& font);
std::optional<LOGFONTW> fontRecord(HFONT font);
// Deletes a live font; NULL and unknown handles are ignored.
void deleteFontRecord(HFONT font);

} // namespace win32::user
