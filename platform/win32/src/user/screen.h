// The one screen of the desktop.
#pragma once

#include <windows.h>

#include <win32/gdi.h>

namespace win32::user {

inline constexpr SIZE screenSize{1920, 1080};
inline constexpr int defaultScreenDpi = 96;

} // namespace win32::user
