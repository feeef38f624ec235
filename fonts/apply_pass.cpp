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
// gives it the font again. This process's id is read once a pass.
class UiFontStep {
 public:
  UiFontStep(FontManager& fonts, DWORD processId) : fonts_(fonts), processId_(processId) {}

  void operator()(HWND window) const {
    if (!isWindowOfProcess(window, processId_) || !isFontWindowClass(windowClassName(window).view())) return;
    const std::optional<HFONT> current = currentFont(window);
    if (!current || *current == fonts_.uiFont) return;
    fonts_.previousFonts.record(window, *current);
    if (!giveFont(window, fonts_.uiFont)) throw FontFailure(fontApplyTimedOutText);
  }

 private:
  FontManager& fonts_;
  const DWORD processId_;
};

// Settles the pass's records on every way out, a failure's too: what was done stays recorded.
class SettlingRecords {
 public:
  explicit SettlingRecords(PreviousFonts& records) : records_(records) {}
  ~SettlingRecords() { records_.settle(); }

  SettlingRecords(const SettlingRecords&) = delete;
  SettlingRecords& operator=(const SettlingRecords&) = delete;

 private:
  PreviousFonts& records_;
};

}  // namespace

// Room for a record of the window and of every descendant the walk can visit is made first, so that the
// steps record without allocating.
bool applyPass(FontManager& fonts, HWND root) {
  const DWORD processId = GetCurrentProcessId();
  if (fonts.fontApplying || !isWindowOfProcess(root, processId)) return false;
  if (!createUiFont(fonts)) throw FontFailure(fontCreationFailedText);
  fonts.previousFonts.makeRoom(descendantLimit + 1);
  const ApplyingGuard applying(fonts);
  const SettlingRecords settling(fonts.previousFonts);
  fonts.fontRoots.insert(root);
  ++fonts.fontPasses;
  const UiFontStep step(fonts, processId);
  step(root);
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
