// The apply pass: the UI font for a window and its descendants, remembering the fonts it replaces.
#pragma once

#include <windows.h>

#include "fonts/font_manager.h"

// False, with nothing changed, while a pass or a stop runs and for a window that is gone or belongs to
// another process. Throws FontFailure when the font cannot be created, when the window itself does not
// take the font, and when the step failed on a descendant; what was done until then stays done.
bool applyPass(FontManager& fonts, HWND root);
