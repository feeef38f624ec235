// WM_GETFONT and WM_SETFONT as the font manager sends them: with SMTO_ABORTIFHUNG and a limit of 50
// milliseconds, so that a hung window cannot hold up the user-interface thread.
#pragma once

#include <windows.h>

#include <optional>

inline constexpr UINT fontMessageTimeout = 50;  // milliseconds

// The window's font (null stands for the system font), or nothing when it did not answer in time.
inline std::optional<HFONT> currentFont(HWND window) {
  DWORD_PTR font = 0;
  if (!SendMessageTimeoutW(window, WM_GETFONT, 0, 0, SMTO_ABORTIFHUNG, fontMessageTimeout, &font)) {
    return std::nullopt;
  }
  return reinterpret_cast<HFONT>(font);
}

// Gives the window the font and asks it to redraw (lParam 1); false when it did not answer in time.
inline bool giveFont(HWND window, HFONT font) {
  DWORD_PTR result = 0;
  return SendMessageTimeoutW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), 1, SMTO_ABORTIFHUNG,
                             fontMessageTimeout, &result) != 0;
}
