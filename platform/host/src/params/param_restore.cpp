#include "params/param_restore.h"

namespace params {

ParamRestore::ParamRestore(ParameterBlock& block, int index)
    : index_(index),
      name_(block.GetDesc()->paramdefs[static_cast<size_t>(index)].int_name),
      undoValue_(record(block.valueAt(index))) {
  watch_.SetRef(&block);
}

void ParamRestore::Restore(int isUndo) {
  ParameterBlock* target = block();
  if (!target) return;
  if (isUndo) redoValue_ = record(target->valueAt(index_));
  target->restoreValue(index_, recall(undoValue_));
}

void ParamRestore::Redo() {
  if (ParameterBlock* target = block()) target->restoreValue(index_, recall(redoValue_));
}

WStr ParamRestore::Description() { return name_; }

ParamRestore::Recorded ParamRestore::record(const ParamValue& value) {
  INode* const* node = std::get_if<INode*>(&value);
  return {value, node ? Animatable::GetHandleByAnim(*node) : 0};
}

ParamValue ParamRestore::recall(const Recorded& recorded) {
  if (!std::holds_alternative<INode*>(recorded.value)) return recorded.value;
  return static_cast<INode*>(Animatable::GetAnimByHandle(recorded.node));
}

ParameterBlock* ParamRestore::block() { return static_cast<ParameterBlock*>(watch_.GetRef()); }

}  // namespace params
