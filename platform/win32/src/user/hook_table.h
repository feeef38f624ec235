// Installed WH_GETMESSAGE hooks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include <windows.h>

#include <win32/user.h>

namespace win32::user {

struct Hook {
  HHOOK handle = nullptr;
  HOOKPROC procedure = nullptr;
  DWORD threadId = 0;  // the hooked thread; 0 for every thread
  bool removed = false;  // a chain that is running skips it from now on
};

class HookTable {
 public:
  HHOOK add(HOOKPROC procedure, DWORD threadId);
  // False if the handle is not an installed hook.
  bool remove(HHOOK handle);
  // The hooks a thread's messages go through: its own hooks newest first, then the global ones.
  std::vector<std::shared_ptr<Hook>> chainFor(DWORD threadId) const;
  void removeThreadHooks(DWORD threadId);
  void clear();
  std::size_t size() const { return hooks_.size(); }

 private:
  // Marks the matching hooks removed and drops them; returns how many there were.
  template <typename Predicate>
  std::size_t removeIf(Predicate matches);

  std::vector<std::shared_ptr<Hook>> hooks_;  // newest first
  std::uintptr_t nextHandle_ = 0x20010;
};

} // namespace win32::user
