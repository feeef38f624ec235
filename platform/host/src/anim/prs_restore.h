// The undo record of an edit of the position/rotation/scale controller.
#pragma once

#include <hostsdk/hold.h>
#include <hostsdk/weak_reference.h>

#include "anim/prs_control.h"

namespace animcore {

// Keeps the controller's state from before the edit. It watches the controller through a weak
// reference: a controller deleted since makes undo and redo do nothing instead of touching freed
// memory.
class PrsRestore : public RestoreObj {
 public:
  explicit PrsRestore(PrsControl& controller);

  void Restore(int isUndo) override;
  void Redo() override;
  WStr Description() override;

 private:
  PrsControl* controller();

  HostSDK::SingleWeakRefMaker watch_;
  PrsState undoState_;
  PrsState redoState_;
};

}  // namespace animcore
