#include "kept_values.h"

KeptValues::KeptValues() { frame_[0] = new Array(16); }

Value* KeptValues::keep(Value* value) {
  // Appending grows the array's own storage only, which allocates no script value.
  static_cast<Array*>(frame_[0])->append(value);
  return value;
}

Value* KeptValues::saved(const Step& step, const std::string& name) const {
  const auto found = saved_.find(name);
  if (found == saved_.end()) throw ScenarioError(step, "no value saved as " + name);
  return found->second;
}
