#include "fonts/apply_pass.h"

#include <hostsdk/hostsdk.h>

#include "bridge/bridge_operations.h"
#include "fonts/applying_guard.h"
#include "fonts/descendant_walk.h"
#include "fonts/font_classes.h"
#include "fonts/font_failure.h"
#include "fonts/font_messages.h"
#include "fonts/ui_font.h"
#include "fonts/window_identity.h"

namespace {

// The step for one window: a control of a font class that answers and does not show the UI font yet
// gets it, and the font it had is recorded (a newer one replacing an older record). A window that does
// not answer WM_GETFONT in time is skipped; one that does not take WM_SETFONT in time fails the step.
// A tooltip keeps a copy of every font it is given and never shows the UI font itself, so each pass
// gives it the font again.
void giveUiFont(FontManager& fonts, HWND window) {
  if (!isOwnProcessWindow(window) || !isFontWindowClass(windowClassName(window).view())) return;
  const std::optional<HFONT> current = currentFont(window);
  if (!current || *current == fonts.uiFont) return;
  fonts.previousFonts.insert_or_assign(window, *current);
  if (!giveFont(window, fonts.uiFont)) throw FontFailure(fontApplyTimedOutText);
}

}  // namespace

bool applyPass(FontManager& fonts, HWND root) {
  if (fonts.fontApplying || !isOwnProcessWindow(root)) return false;
  if (!createUiFont(fonts)) throw FontFailure(fontCreationFailedText);
  const ApplyingGuard applying(fonts);
  fonts.fontRoots.insert(root);
  ++fonts.fontPasses;
  giveUiFont(fonts, root);
  auto step = [&fonts](HWND window) { giveUiFont(fonts, window); };
  if (!walkDescendants(root, step)) throw FontFailure(windowEnumerationFailedText);
  fonts.fontQtDirty = true;
  return true;
}

bool fontApply(FontManager& fonts, HWND window) {
  try {
    return applyPass(fonts, window);
  } catch (...) {
    throw RuntimeError(L"Native font apply failed");
  }
}
