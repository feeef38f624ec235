#include "demo_scenario.h"

const char* demoScenarioText() {
  return R"(# The tour: each subsystem of the plug-in once, on the default host user interface.
ui default
node Box001 driven
node Locked
place Locked viewport3 0 0 100 100
biped Bip001
part Bip001 Spine0 spine 0
part Bip001 LLeg0 left-leg 0
accelerator shortcuts K 40015

# The bridge binds to the host's main window and watches its track bars and button parents.
call Start window:main
expect result true
get TrackBars
expect result 2

# Shortcuts: a gated key press is offered to the script, which takes it.
on event 5 set NativeAccepted true
set NativeShortcuts true
focus viewport1
key K
expect event 5 NativeCommand 40015

# The controller: an edit reaches the script as the cachedTM it asks for.
on input set write cachedTM argument
transform Box001 move 10 0 0
expect param Box001 cachedTM translate:10,0,0

# Actions executed in the host are reported before and after.
execute 40123

# A COM drag in a viewport, armed by the script, with the gesture escape holding Escape off.
on event 1 set COMArmed true
press viewport2 10 100
expect escape off
move viewport2 40 100
release viewport2 60 100
expect escape on
expect event 3 COMCanceled false

# A world copy: Shift+drag on a track bar, armed by the script.
on event 7 set WorldArmed true
drag trackbar1 100 20 200 20 with Shift
expect event 9 WorldCanceled false

# Pick locks: a press on a locked node never reaches the host.
call SetPickLocks "demo" handles:Locked
drag viewport3 50 50 60 60
expect events

# Window shapes, a pose capture, a spine batch and the UI font.
call ApplyPoseEllipse window:tool
expect result true
call CapturePose handles:Bip001 handles:Spine0 0 false as pose
call CommitPose $pose 0
expect keys Bip001 1
function spin return 1
call BatchSpineUpdates node:Bip001 fn:spin 0
expect result 1
call FontStart
call FontApply window:tool
expect result true
call FontStop

# The fault log: the compatibility mask, as the plug-in logged it.
call SetCompatMask 63
expect log "compat mask=63"
call Dispose
)";
}
