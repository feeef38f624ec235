#include "fonts/window_snapshot.h"

#include "fonts/font_failure.h"
#include "fonts/window_identity.h"

namespace {

// A failure to record a window ends the enumeration, which then reports it.
BOOL CALLBACK addOwnWindow(HWND window, LPARAM parameter) {
  try {
    if (isOwnProcessWindow(window)) reinterpret_cast<WindowSnapshot*>(parameter)->insert(window);
    return TRUE;
  } catch (...) {
    return FALSE;
  }
}

}  // namespace

WindowSnapshot takeWindowSnapshot() {
  WindowSnapshot snapshot;
  if (!EnumWindows(addOwnWindow, reinterpret_cast<LPARAM>(&snapshot))) {
    throw FontFailure(windowEnumerationFailedText);
  }
  return snapshot;
}
