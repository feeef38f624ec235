// Scene nodes named by their animatable handle, as the script side names them.
#pragma once

#include <hostsdk/hostsdk.h>

// The scene node with that animatable handle, or null when the handle names nothing or an animatable
// that is not a scene node.
INode* sceneNodeByHandle(AnimHandle handle);

// The scene node whose animatable handle `text` holds as an unsigned decimal number: leading white
// space is skipped and the number ends at the first character that is not a digit (no digits read as
// handle 0). Raises RuntimeError "C++ bridge native node unavailable" when it names no scene node.
INode* nodeFromHandleText(const MCHAR* text);
