#include "fonts/font_messages.h"

namespace {

constexpr UINT fontMessageTimeout = 50;  // milliseconds
constexpr LPARAM redraw = 1;

}  // namespace

std::optional<HFONT> currentFont(HWND window) {
  DWORD_PTR font = 0;
  if (!SendMessageTimeoutW(window, WM_GETFONT, 0, 0, SMTO_ABORTIFHUNG, fontMessageTimeout, &font)) {
    return std::nullopt;
  }
  return reinterpret_cast<HFONT>(font);
}

bool giveFont(HWND window, HFONT font) {
  DWORD_PTR result = 0;
  return SendMessageTimeoutW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), redraw, SMTO_ABORTIFHUNG,
                             fontMessageTimeout, &result) != 0;
}
