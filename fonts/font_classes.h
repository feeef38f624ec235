// The window classes whose controls receive the UI font, and the Qt windows that are only reported.
#pragma once

#include <string_view>

// One of the 17 font window classes, compared exactly (case and whole name).
bool isFontWindowClass(std::wstring_view className);

// A Qt window: its class name begins with "Qt" (case-sensitive).
bool isQtWindowClass(std::wstring_view className);
