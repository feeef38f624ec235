// Update regions: what generates WM_PAINT. Only visible windows have one. The lock is held.
#pragma once

#include "desktop.h"

namespace win32::user {

// Adds a client rectangle (NULL: the whole client area) to a visible window's update region and
// wakes its thread; erase asks for WM_ERASEBKGND before painting.
void invalidate(Desktop& desk, Window& window, const RECT* rect, bool erase);
// A window that just became visible: it and its visible descendants need painting in full.
void invalidateShownTree(Desktop& desk, Window& window);
// A window that was just hidden: nothing of it or below it needs painting any more.
void clearUpdateTree(Window& window);
bool needsPaint(const Desktop& desk, const Window& window);

} // namespace win32::user
