// FontStop: every recorded control that still shows the UI font gets its previous font back before the
// UI font is deleted; a stop that cannot finish keeps everything for the next try.
#include <windows.h>

#include "bridge/bridge_operations.h"
#include "fonts/applying_guard.h"
#include "fonts/font_manager.h"
#include "fonts/font_messages.h"
#include "fonts/window_identity.h"

namespace {

void clearFontState(FontManager& fonts) {
  fonts.uiFont = nullptr;
  fonts.previousFonts.clear();
  fonts.fontRoots.clear();
  fonts.fontScopes.clear();
  fonts.fontQtDirty = false;
}

// A control that is gone, belongs to another process now or was given another font by its owner is
// left alone, and so is a tooltip, which shows a copy of the UI font (the font recorded for it was its
// own copy, which it deleted when it took the next). False when a control did not answer in time; the
// others are still restored.
bool restorePreviousFonts(FontManager& fonts) {
  const ApplyingGuard restoring(fonts);
  bool restored = true;
  for (const auto& [window, previous] : fonts.previousFonts) {
    if (!isOwnProcessWindow(window)) continue;
    const std::optional<HFONT> current = currentFont(window);
    if (!current) {
      restored = false;
    } else if (*current == fonts.uiFont && !giveFont(window, previous)) {
      restored = false;
    }
  }
  return restored;
}

}  // namespace

// A stop called from a window procedure while a pass or a stop runs would pull the font and the records
// from under it: it fails and changes nothing. Without a UI font nothing was applied (previousFonts
// stays empty while uiFont is null), so only the roots, scopes and the Qt mark are discarded.
bool fontStop(FontManager& fonts) {
  if (fonts.fontApplying) return false;
  if (fonts.uiFont && (!restorePreviousFonts(fonts) || !DeleteObject(fonts.uiFont))) return false;
  clearFontState(fonts);
  return true;
}
