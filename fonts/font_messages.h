// WM_GETFONT and WM_SETFONT as the font manager sends them: with SMTO_ABORTIFHUNG and a limit of 50
// milliseconds, so that a hung window cannot hold up the user-interface thread.
#pragma once

#include <windows.h>

#include <optional>

// The window's font (null stands for the system font), or nothing when it did not answer in time.
std::optional<HFONT> currentFont(HWND window);

// Gives the window the font and asks it to redraw; false when it did not answer in time.
bool giveFont(HWND window, HFONT font);
