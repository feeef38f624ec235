// Hooks are shared with the chains that are running, which is what makes removal during a call safe.
#include "hook_table.h"

#include <algorithm>

namespace win32::user {

HHOOK HookTable::add(HOOKPROC procedure, DWORD threadId) {
  auto hook = std::make_shared<Hook>();
  hook->handle = reinterpret_cast<HHOOK>(nextHandle_);
  nextHandle_ += 4;
  hook->procedure = procedure;
  hook->threadId = threadId;
  hooks_.insert(hooks_.begin(), hook);
  return hook->handle;
}

template <typename Predicate>
std::size_t HookTable::removeIf(Predicate matches) {
  return std::erase_if(hooks_, [&matches](const std::shared_ptr<Hook>& hook) {
    if (!matches(*hook)) {
      return false;
    }
    hook->removed = true;
    return true;
  });
}

bool HookTable::remove(HHOOK handle) {
  return removeIf([handle](const Hook& hook) { return hook.handle == handle; }) != 0;
}

std::vector<std::shared_ptr<Hook>> HookTable::chainFor(DWORD threadId) const {
  std::vector<std::shared_ptr<Hook>> chain;
  std::copy_if(hooks_.begin(), hooks_.end(), std::back_inserter(chain),
               [threadId](const auto& hook) { return hook->threadId == threadId; });
  std::copy_if(hooks_.begin(), hooks_.end(), std::back_inserter(chain),
               [](const auto& hook) { return hook->threadId == 0; });
  return chain;
}

void HookTable::removeThreadHooks(DWORD threadId) {
  removeIf([threadId](const Hook& hook) { return hook.threadId == threadId; });
}

void HookTable::clear() {
  removeIf([](const Hook&) { return true; });
}

} // namespace win32::user
