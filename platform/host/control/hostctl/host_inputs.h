// The input messages that the host's own windows' procedures received (the classes the host desktop
// registers, not the standard controls), for tests and the harness. Each record is one call of the
// window's class procedure, so a message that reaches it twice shows twice.
#pragma once

#include <hostsdk/api.h>
#include <windows.h>

#include <vector>

namespace hostctl {

// Key presses and releases, mouse button presses, releases and double clicks, and mouse moves.
struct HostInput {
  HWND window = nullptr;
  UINT message = 0;
  LONG time = 0;  // the time of the message being dispatched (GetMessageTime outside a nested loop)
  WPARAM wParam = 0;
};

// Every input the host's windows received since resetHost or forgetHostInputs, in order.
HOSTSDK_API std::vector<HostInput> hostInputs();
// Empties the record, so that it holds only what comes next.
HOSTSDK_API void forgetHostInputs();

}  // namespace hostctl
