// The viewports as the core interface sees them: the view of a window, the areas where a press acts on
// the selection, and the nodes drawn in each viewport (control API: hostctl/host_windows.h).
#pragma once

#include <hostsdk/view_exp.h>

namespace viewports {

// Throws std::runtime_error while viewport queries fail.
void checkQueries();
// The view of the viewport that `window` is or lies in, else a view that is not alive. Views are kept
// for the life of the process, so a reference never dangles; a view whose window is gone is not alive.
// Throws std::runtime_error while viewport queries fail.
ViewExp& viewOf(HWND window);
// Whether `point` (client coordinates of the view's window) lies in a selection hit area of a live view.
bool inSelectionHitArea(ViewExp& view, IPoint2 point);
// The live node placed last in the viewport of `window` whose area holds `point` (client coordinates of
// `window`) and that `filter` accepts (every node when null), or null.
INode* nodeAt(HWND window, IPoint2 point, PickNodeCallback* filter);
// No hit areas, no placed nodes, queries answered.
void reset();

}  // namespace viewports
