// The undo record of one parameter write.
#pragma once

#include <hostsdk/hold.h>
#include <hostsdk/weak_reference.h>

#include "params/parameter_block.h"

namespace params {

// Keeps the parameter's value from before the write. It watches the block through a weak reference, and
// keeps a node value by its animatable handle: a block or node deleted since makes undo and redo do
// nothing, or give no node, instead of touching freed memory.
class ParamRestore : public RestoreObj {
 public:
  ParamRestore(ParameterBlock& block, int index);

  void Restore(int isUndo) override;
  void Redo() override;
  // The parameter's internal name.
  WStr Description() override;

 private:
  struct Recorded {
    ParamValue value;
    AnimHandle node = 0;
  };

  static Recorded record(const ParamValue& value);
  static ParamValue recall(const Recorded& recorded);
  ParameterBlock* block();

  HostSDK::SingleWeakRefMaker watch_;
  int index_;
  WStr name_;
  Recorded undoValue_;
  Recorded redoValue_;
};

}  // namespace params
