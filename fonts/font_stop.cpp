// FontStop: every recorded control gets its previous font back before the UI font is deleted.
#include <windows.h>

#include "bridge/bridge_operations.h"
#include "fonts/font_manager.h"

namespace {

void clearFontState(FontManager& fonts) {
  fonts.uiFont = nullptr;
  fonts.previousFonts.clear();
  fonts.fontRoots.clear();
  fonts.fontScopes.clear();
  fonts.fontQtDirty = false;
}

}  // namespace

// Without a UI font nothing was applied (the manager keeps previousFonts empty while uiFont is null),
// so only the roots, scopes and the Qt mark are discarded. The font is created only by the apply path,
// which comes with the restoring half of this operation.
bool fontStop(FontManager& fonts) {
  if (fonts.uiFont) return false;
  clearFontState(fonts);
  return true;
}
