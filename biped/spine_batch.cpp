// BatchSpineUpdates: a script function that sets many spine rotations runs with reference messages
// suspended, and the Biped's root is invalidated once afterwards so that the host evaluates the rig again.
#include <hostsdk/hostsdk.h>

#include "biped/value_scope.h"
#include "bridge/bridge_operations.h"

namespace {

// Reference messages flow again, then the root's transforms are thrown away. The root is converted
// again rather than kept: fn may have deleted it, and then there is nothing left to invalidate, and
// fn's own result or error must still reach the caller.
void resumeAndInvalidate(Value* root) {
  EnableRefMsgs();
  INode* node = nullptr;
  try {
    node = root->to_node();
  } catch (const HostScriptException&) {
    return;
  }
  node->InvalidateTM();
}

}  // namespace

Value* batchSpineUpdates(Value* root, Value* fn, Value* rotations) {
  // Rejects a root that is not a node before reference messages are touched or fn runs.
  root->to_node();

  ValueScope scope(1);
  DisableRefMsgs();
  try {
    scope.keep(0, fn->apply(&rotations, 1));
  } catch (...) {
    resumeAndInvalidate(root);
    throw;
  }
  resumeAndInvalidate(root);
  return scope.result(scope.local(0));
}
