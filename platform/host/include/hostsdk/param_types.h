// Type codes of published function arguments, results and properties.
#pragma once

#include "hostsdk/interface_id.h"

inline constexpr ParamType2 TYPE_FLOAT = 0;
inline constexpr ParamType2 TYPE_INT = 1;
inline constexpr ParamType2 TYPE_BOOL = 4;
inline constexpr ParamType2 TYPE_STRING = 8;
inline constexpr ParamType2 TYPE_INODE = 17;
inline constexpr ParamType2 TYPE_MATRIX3 = 20;
inline constexpr ParamType2 TYPE_VOID = 46;   // no result
inline constexpr ParamType2 TYPE_VALUE = 64;  // a script value pointer
inline constexpr ParamType2 TYPE_HWND = 68;   // a window handle

// Markers of an interface declaration list: properties follow, the list ends. They travel through the
// variadic list as int.
inline constexpr int fp_properties = static_cast<int>(0xC0000401u);
inline constexpr int fp_end = static_cast<int>(0xC0000400u);
