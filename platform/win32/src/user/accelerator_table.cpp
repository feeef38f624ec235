// Accelerator table storage; handles are never reused.
#include "accelerator_table.h"

namespace win32::user {

HACCEL AcceleratorTable::add(std::vector<ACCEL> entries) {
  const auto handle = reinterpret_cast<HACCEL>(nextHandle_);
  nextHandle_ += 4;
  tables_.emplace(handle, std::move(entries));
  return handle;
}

const std::vector<ACCEL>* AcceleratorTable::find(HACCEL handle) const {
  const auto found = tables_.find(handle);
  return found == tables_.end() ? nullptr : &found->second;
}

} // namespace win32::user
