// The bridge's font state: the UI font, where it was applied and what it replaced.
#pragma once

#include <windows.h>

#include <set>
#include <vector>

#include "fonts/previous_fonts.h"

// Top-level windows of this process at one moment, ascending by handle value.
using WindowSnapshot = std::set<HWND>;

struct FontManager {
  HFONT uiFont = nullptr;                  // null until created; nulled only by a successful stop
  bool fontApplying = false;               // an apply pass or the stop's restoration is running
  bool fontQtDirty = false;                // apply passes completed since the Qt handles were last read
  int fontPasses = 0;                      // apply passes begun; never reset
  std::set<HWND> fontRoots;                // every window an apply pass started at
  std::vector<WindowSnapshot> fontScopes;  // one snapshot per open scope
  PreviousFonts previousFonts;             // control -> the font it had before the UI font
};
