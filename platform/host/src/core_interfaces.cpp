#include "core_interfaces.h"

#include <hostsdk/core_interface.h>
#include <hostsdk/fp_interface_desc.h>

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

#include "hostctl/host_control.h"

namespace {

// Registrations in the order they were made.
struct Registry {
  std::mutex lock;
  std::vector<std::pair<Interface_ID, FPInterface*>> entries;
  bool refusing = false;  // RegisterCOREInterface registers nothing

  auto find(Interface_ID id) {
    return std::find_if(entries.begin(), entries.end(), [id](const auto& entry) { return entry.first == id; });
  }
};

// Never destroyed: modules may register or look up interfaces while the process exits.
Registry& registry() {
  static Registry* const instance = new Registry;
  return *instance;
}

}  // namespace

FPInterface* GetCOREInterface(Interface_ID id) {
  Registry& interfaces = registry();
  std::lock_guard hold(interfaces.lock);
  const auto found = interfaces.find(id);
  return found == interfaces.entries.end() ? nullptr : found->second;
}

void RegisterCOREInterface(FPInterface* fpi) {
  if (!fpi) return;
  FPInterfaceDesc* desc = fpi->GetDesc();
  if (!desc) return;
  const Interface_ID id = desc->GetID();
  Registry& interfaces = registry();
  std::lock_guard hold(interfaces.lock);
  if (!interfaces.refusing && interfaces.find(id) == interfaces.entries.end()) interfaces.entries.emplace_back(id, fpi);
}

namespace coreinterfaces {

void reset() {
  Registry& interfaces = registry();
  std::lock_guard hold(interfaces.lock);
  interfaces.entries.clear();
  interfaces.refusing = false;
}

}  // namespace coreinterfaces

namespace hostctl {

void unregisterCoreInterface(Interface_ID id) {
  Registry& interfaces = registry();
  std::lock_guard hold(interfaces.lock);
  const auto found = interfaces.find(id);
  if (found != interfaces.entries.end()) interfaces.entries.erase(found);
}

void refuseCoreInterfaceRegistrations(bool refusing) {
  Registry& interfaces = registry();
  std::lock_guard hold(interfaces.lock);
  interfaces.refusing = refusing;
}

}  // namespace hostctl
