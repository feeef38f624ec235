// Every subclassed window's stack of comctl32 subclasses.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include <windows.h>

#include <win32/comctl.h>

namespace win32::user {

struct Subclass {
  SUBCLASSPROC procedure = nullptr;
  UINT_PTR id = 0;
  DWORD_PTR refData = 0;
  bool removed = false;  // calls that are running skip it from now on
};

struct SubclassStack {
  WNDPROC original = nullptr;  // the window procedure before the first subclass
  std::vector<std::shared_ptr<Subclass>> entries;  // newest first
};

class SubclassTable {
 public:
  SubclassStack* find(HWND window);
  SubclassStack& create(HWND window, WNDPROC original);
  std::shared_ptr<Subclass> findEntry(HWND window, SUBCLASSPROC procedure, UINT_PTR id);
  // Removes the entry; returns false if it is not installed. An emptied stack is dropped.
  bool removeEntry(HWND window, SUBCLASSPROC procedure, UINT_PTR id);
  // Drops a destroyed window's stack.
  void forget(HWND window);
  // Installed subclasses over every window.
  std::size_t entryCount() const;

 private:
  std::unordered_map<HWND, SubclassStack> stacks_;
};

} // namespace win32::user
