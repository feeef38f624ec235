#include "anim/prs_restore.h"

namespace animcore {

PrsRestore::PrsRestore(PrsControl& controller) : undoState_(controller.state()) { watch_.SetRef(&controller); }

void PrsRestore::Restore(int isUndo) {
  PrsControl* target = controller();
  if (!target) return;
  if (isUndo) redoState_ = target->state();
  target->restore(undoState_);
}

void PrsRestore::Redo() {
  if (PrsControl* target = controller()) target->restore(redoState_);
}

WStr PrsRestore::Description() { return L"PRS"; }

PrsControl* PrsRestore::controller() { return static_cast<PrsControl*>(watch_.GetRef()); }

}  // namespace animcore
