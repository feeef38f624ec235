#include <hostsdk/control.h>

void Control::Copy(Control*) {}

BOOL Control::IsLeaf() { return NumSubs() == 0; }

BOOL Control::IsKeyable() { return FALSE; }

void Control::MouseCycleStarted(TimeValue) { NotifyDependents(FOREVER, PART_ALL, REFMSG_MOUSE_CYCLE_STARTED); }

void Control::MouseCycleCompleted(TimeValue) { NotifyDependents(FOREVER, PART_ALL, REFMSG_MOUSE_CYCLE_COMPLETED); }
