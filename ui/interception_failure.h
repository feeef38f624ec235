// The report of a failure that a stage of the user-interface interception caught: a trace line, the text
// in PickError and the error notification.
#pragma once

#include <windows.h>

class NativeBridge;

void reportInterceptionFailure(NativeBridge& bridge, const wchar_t* text, UINT message, WPARAM wParam) noexcept;
