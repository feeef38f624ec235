// Window shape and track-bar functions of the bridge: an elliptical window shape and back, a slider
// sized from an anchor window, and watched track bars made to report once more.
#include <windows.h>

#include <commctrl.h>

#include "bridge/bridge_operations.h"
#include "bridge/native_bridge.h"

namespace {

constexpr int smallestEllipseSide = 8;
constexpr int smallestSliderHeight = 20;
constexpr double sliderHeightPerAnchorPixel = 30.0 / 14.0;
constexpr int classNameLength = 128;

int widthOf(const RECT& rect) { return rect.right - rect.left; }
int heightOf(const RECT& rect) { return rect.bottom - rect.top; }

bool belongsToThisProcess(HWND window) {
  DWORD process = 0;
  return GetWindowThreadProcessId(window, &process) != 0 && process == GetCurrentProcessId();
}

bool isTrackBarControl(HWND window) {
  wchar_t className[classNameLength] = {};
  GetClassNameW(window, className, classNameLength);
  return _wcsicmp(className, TRACKBAR_CLASSW) == 0;
}

}  // namespace

bool applyPoseEllipse(HWND window) {
  RECT bounds;
  if (!IsWindow(window) || !GetWindowRect(window, &bounds)) return false;
  const int width = widthOf(bounds);
  const int height = heightOf(bounds);
  if (width < smallestEllipseSide || height < smallestEllipseSide) return false;
  // The bounding box reaches one pixel past the right and bottom edges, in window coordinates.
  HRGN ellipse = CreateEllipticRgn(0, 0, width + 1, height + 1);
  if (!ellipse) return false;
  if (SetWindowRgn(window, ellipse, TRUE)) return true;  // the window owns the region now
  DeleteObject(ellipse);
  return false;
}

bool clearPoseEllipse(HWND window) { return IsWindow(window) && SetWindowRgn(window, nullptr, TRUE) != 0; }

bool applyLegacySlider(HWND slider, HWND anchor) {
  if (!belongsToThisProcess(slider)) return false;
  RECT sliderBounds;
  RECT anchorBounds;
  if (!GetWindowRect(slider, &sliderBounds) || !GetWindowRect(anchor, &anchorBounds)) return false;
  if (!isTrackBarControl(slider)) return false;
  const int target = static_cast<int>(heightOf(anchorBounds) * sliderHeightPerAnchorPixel + 0.5);
  const int width = widthOf(sliderBounds);
  if (width <= 0 || target < smallestSliderHeight) return false;
  if (heightOf(sliderBounds) == target) return true;
  return SetWindowPos(slider, nullptr, 0, 0, width, target, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE) != 0;
}

// Each watched track bar reports after its next paint (the subclass procedure posts the track edit). A
// stopped bridge watches none: the teardown forgets every tracked window as it stops the bridge.
void refreshTrackBars(NativeBridge& bridge) {
  for (TrackedWindow& record : bridge.trackedWindows) {
    if ((record.roles & TrackBarRole) == 0 || !IsWindow(record.window)) continue;
    record.editPending = true;
    InvalidateRect(record.window, nullptr, FALSE);
  }
}
