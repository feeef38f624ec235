// A snapshot of the top-level windows of this process, as EnumWindows lists them (no limit on the count).
#pragma once

#include "fonts/font_manager.h"

// Throws FontFailure when the enumeration fails.
WindowSnapshot takeWindowSnapshot();
