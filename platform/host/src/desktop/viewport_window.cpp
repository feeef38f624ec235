#include "desktop/viewport_window.h"

#include <hostsdk/interface.h>

#include <new>
#include <vector>

#include "desktop/font_keeping_window.h"
#include "hostctl/host_windows.h"

namespace {

std::vector<hostctl::ViewportDragStep>& dragSteps() {
  static std::vector<hostctl::ViewportDragStep> steps;
  return steps;
}

// Mouse messages carry the client point as two signed 16-bit halves of lParam. A step that cannot be
// stored for want of memory is lost; the drag goes on all the same.
void recordDragStep(HWND window, LPARAM lParam) noexcept {
  const POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  try {
    dragSteps().push_back({window, point, GetCOREInterface()->IsSceneRedrawDisabled() != 0});
  } catch (const std::bad_alloc&) {
  }
}

}  // namespace

namespace hostdesktop {

LRESULT CALLBACK viewportProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN:
      SetCapture(window);
      return 0;
    case WM_LBUTTONUP:
      if (GetCapture() == window) ReleaseCapture();
      return 0;
    case WM_MOUSEMOVE:
      if (!(wParam & MK_LBUTTON)) break;
      recordDragStep(window, lParam);
      return 0;
    default:
      break;
  }
  return fontKeepingProcedure(window, message, wParam, lParam);
}

void forgetViewportDragSteps() { dragSteps().clear(); }

}  // namespace hostdesktop

namespace hostctl {

std::vector<ViewportDragStep> viewportDragSteps() { return dragSteps(); }

}  // namespace hostctl
