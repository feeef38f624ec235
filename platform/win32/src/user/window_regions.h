// The region a window owns since SetWindowRgn took it.
#pragma once

#include "desktop.h"

namespace win32::user {

// Deletes the region object the window owns, if any, and takes the window's shape away.
void releaseWindowRegion(Desktop& desk, Window& window);

} // namespace win32::user
