// Control of the host's macro recorder for tests: what was asked of it, and a host without one.
#pragma once

#include <hostsdk/api.h>

#include <vector>

namespace hostctl {

enum class MacroRecorderCall { Disable, Enable };

// Every Disable and Enable since the last resetHost, in order.
HOSTSDK_API std::vector<MacroRecorderCall> macroRecorderCalls();
// Disables not yet matched by an Enable (0 after resetHost); below zero after more Enables than Disables.
// The recorder is enabled while this is 0 or less.
HOSTSDK_API int macroRecorderDisableDepth();
// The core interface offers no macro recorder from now until resetHost, which brings it back enabled.
HOSTSDK_API void removeMacroRecorder();

}  // namespace hostctl
