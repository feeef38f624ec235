// Scene nodes named by their animatable handle, as the script side names them.
#pragma once

#include <hostsdk/hostsdk.h>

// The scene node with that animatable handle, or null when the handle names nothing or an animatable
// that is not a scene node.
INode* sceneNodeByHandle(AnimHandle handle);

// The handle at the start of `text`, read as _wcstoui64 reads an unsigned decimal number: leading white
// space is skipped and the number ends at the first character that is not a digit (no digits read as
// handle 0). The text is read where it lies, so it may go on past the number, after any character that
// is not a digit (a list separator).
AnimHandle handleFromText(const MCHAR* text);

// The scene node whose animatable handle `text` holds, read as handleFromText reads it. Raises
// RuntimeError "C++ bridge native node unavailable" when it names no scene node.
INode* nodeFromHandleText(const MCHAR* text);
