// The core interface's part of a host reset.
#pragma once

namespace coreinterface {

// The macro recorder back, enabled, with no calls recorded; scene redraw enabled, no view redraws
// recorded, time 0, no main window, nothing selected, no notification registrations, no action tables,
// accelerators enabled; no selection hit areas or placed nodes in the viewports, viewport queries answered.
void reset();

}  // namespace coreinterface
