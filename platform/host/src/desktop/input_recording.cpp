#include "desktop/input_recording.h"

#include <new>
#include <vector>

#include "hostctl/host_inputs.h"

namespace {

std::vector<hostctl::HostInput>& inputs() {
  static std::vector<hostctl::HostInput> record;
  return record;
}

bool isInput(UINT message) {
  switch (message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MOUSEMOVE:
      return true;
    default:
      return false;
  }
}

}  // namespace

namespace hostdesktop {

// A message that cannot be stored for want of memory is lost; the window processes it all the same.
void recordInput(HWND window, UINT message, WPARAM wParam) noexcept {
  if (!isInput(message)) return;
  try {
    inputs().push_back({window, message, dispatchedMessageTime(), wParam});
  } catch (const std::bad_alloc&) {
  }
}

}  // namespace hostdesktop

namespace hostctl {

std::vector<HostInput> hostInputs() { return inputs(); }

void forgetHostInputs() { inputs().clear(); }

}  // namespace hostctl
