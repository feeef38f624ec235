// Subclass entries are shared with the calls that are running, so an entry removed mid-call stays
// valid for them and is only marked as removed.
#include "subclass_table.h"

#include <algorithm>

namespace win32::user {

SubclassStack* SubclassTable::find(HWND window) {
  const auto found = stacks_.find(window);
  return found == stacks_.end() ? nullptr : &found->second;
}

SubclassStack& SubclassTable::create(HWND window, WNDPROC original) {
  SubclassStack& stack = stacks_[window];
  stack.original = original;
  return stack;
}

std::shared_ptr<Subclass> SubclassTable::findEntry(HWND window, SUBCLASSPROC procedure, UINT_PTR id) {
  SubclassStack* stack = find(window);
  if (stack == nullptr) {
    return nullptr;
  }
  const auto entry = std::find_if(stack->entries.begin(), stack->entries.end(), [&](const auto& subclass) {
    return subclass->procedure == procedure && subclass->id == id;
  });
  return entry == stack->entries.end() ? nullptr : *entry;
}

bool SubclassTable::removeEntry(HWND window, SUBCLASSPROC procedure, UINT_PTR id) {
  const std::shared_ptr<Subclass> entry = findEntry(window, procedure, id);
  if (!entry) {
    return false;
  }
  entry->removed = true;
  SubclassStack& stack = *find(window);
  std::erase(stack.entries, entry);
  if (stack.entries.empty()) {
    stacks_.erase(window);
  }
  return true;
}

std::size_t SubclassTable::entryCount() const {
  std::size_t count = 0;
  for (const auto& [window, stack] : stacks_) {
    count += stack.entries.size();
  }
  return count;
}

void SubclassTable::forget(HWND window) {
  const auto found = stacks_.find(window);
  if (found == stacks_.end()) {
    return;
  }
  for (const auto& entry : found->second.entries) {
    entry->removed = true;
  }
  stacks_.erase(found);
}

} // namespace win32::user
