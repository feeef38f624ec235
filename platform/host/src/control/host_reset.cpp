#include <mutex>

#include "construction_journal.h"
#include "core/core_interface_state.h"
#include "core_interfaces.h"
#include "desktop/track_bar_window.h"
#include "desktop/viewport_window.h"
#include "hostctl/host_control.h"
#include "hostctl/host_inputs.h"
#include "hostctl/scene.h"
#include "script/collector.h"
#include "script/engine_lock.h"
#include "script/engine_reset.h"
#include "script/thread_states.h"

namespace hostctl {

// The scene goes first (its nodes and controllers may hold script-facing state), then the table and the
// thread states, so that no root is left when every value is destroyed.
void resetHost() {
  resetScene();
  std::lock_guard hold(engineLock());
  coreinterfaces::reset();
  coreinterface::reset();
  hostdesktop::forgetTrackBarActivity();
  hostdesktop::forgetViewportDragSteps();
  forgetHostInputs();
  engine::reset();
  threadstates::reset();
  collector::reset();
  constructionjournal::reset();
  failNextAllocations(0);
}

}  // namespace hostctl
