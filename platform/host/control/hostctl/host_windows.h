// What the host's own windows of the default user interface do and did, for tests and the harness:
// the viewports' hit areas and drag processing, and the track bars' presses and repaints.
#pragma once

#include <hostsdk/api.h>
#include <windows.h>

#include <vector>

class INode;

namespace hostctl {

// From now on a press at a point inside `area` (client coordinates of `viewport`) acts on the selection
// as a whole: the selection hit test with HIT_SELECTION answers true there while something is selected.
// Areas add up; a point on the right or bottom edge is outside. Cleared by resetHost.
HOSTSDK_API void setSelectionHitArea(HWND viewport, RECT area);
// From now on `node` is drawn in `viewport` covering `area`; PickNode answers the node placed last whose
// area holds the point. Cleared by resetHost; a node deleted since is never answered.
HOSTSDK_API void placeNode(HWND viewport, INode* node, RECT area);
// While set, GetViewExp and RedrawViews throw std::runtime_error, as a host whose viewports are broken
// would (cleared by resetHost).
HOSTSDK_API void failViewportQueries(bool failing);

// A drag step (WM_MOUSEMOVE with MK_LBUTTON) as a viewport's own procedure processed it.
struct ViewportDragStep {
  HWND viewport = nullptr;
  POINT point{};                     // client coordinates
  bool sceneRedrawDisabled = false;  // whether scene redraw was suspended while the step was processed
};
// Every drag step the viewports processed since resetHost, in order. A viewport captures the mouse on a
// left press and releases it on the left release.
HOSTSDK_API std::vector<ViewportDragStep> viewportDragSteps();

// What a host track bar's own procedure saw and did. It captures the mouse on a left press, releases it
// on the left release, and repaints (invalidates itself) after an edit: a left release, or the release
// of Delete or Backspace.
struct TrackBarActivity {
  int presses = 0;   // WM_LBUTTONDOWN processed
  int releases = 0;  // WM_LBUTTONUP processed
  int edits = 0;     // edits that invalidated it
  int paints = 0;    // WM_PAINT processed
};
HOSTSDK_API TrackBarActivity trackBarActivity(HWND trackBar);

}  // namespace hostctl
