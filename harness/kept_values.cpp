#include "kept_values.h"

KeptValues::KeptValues() {
  init_thread_locals();
  auto* thread = static_cast<MAXScript_TLS*>(TlsGetValue(thread_locals_index));
  frame_.previous = thread->current_locals_frame;
  frame_.count = 1;
  frame_.slots = &slot_;
  thread->current_locals_frame = &frame_;
  slot_ = new Array(16);
}

KeptValues::~KeptValues() {
  auto* thread = static_cast<MAXScript_TLS*>(TlsGetValue(thread_locals_index));
  thread->current_locals_frame = frame_.previous;
}

Value* KeptValues::keep(Value* value) {
  // Appending grows the array's own storage only, which allocates no script value.
  static_cast<Array*>(slot_)->append(value);
  return value;
}

Value* KeptValues::saved(const Step& step, const std::string& name) const {
  const auto found = saved_.find(name);
  if (found == saved_.end()) throw ScenarioError(step, "no value saved as " + name);
  return found->second;
}
