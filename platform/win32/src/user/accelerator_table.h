// Accelerator tables by handle.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include <windows.h>

#include <win32/user.h>

namespace win32::user {

class AcceleratorTable {
 public:
  HACCEL add(std::vector<ACCEL> entries);
  const std::vector<ACCEL>* find(HACCEL handle) const;
  bool remove(HACCEL handle) { return tables_.erase(handle) != 0; }
  void clear() { tables_.clear(); }

 private:
  std::map<HACCEL, std::vector<ACCEL>> tables_;
  std::uintptr_t nextHandle_ = 0x30010;
};

} // namespace win32::user
