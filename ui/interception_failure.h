// The report of a failure that a stage of the user-interface interception caught: a trace line, the text
// in PickError (ShortcutError for the shortcut gate) and the error notification.
#pragma once

#include <windows.h>

#include <hostsdk/hostsdk.h>

class NativeBridge;

// Traces the failure with the message, stores its text in `errorText` (a text field of the bridge) and posts
// the error notification. A text that the host heap cannot hold leaves `errorText` empty; the notification
// is posted all the same.
void reportFailure(NativeBridge& bridge, WStr& errorText, const wchar_t* text, UINT message, WPARAM wParam) noexcept;

// The report into PickError.
void reportInterceptionFailure(NativeBridge& bridge, const wchar_t* text, UINT message, WPARAM wParam) noexcept;
