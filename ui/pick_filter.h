// The pick filter: the message hook's first stage, which removes a viewport press on a locked node (and
// the drag and release that follow it) before the host sees it.
#pragma once

#include <windows.h>

class NativeBridge;

// Whether to swallow the retrieved message. Never throws: a press it fails to judge is swallowed, with
// its drag and release, and the failure is reported.
bool filterPicks(NativeBridge& bridge, const MSG& message) noexcept;
