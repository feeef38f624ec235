#include "core/action_manager.h"

#include <map>
#include <memory>
#include <stdexcept>

#include "hostctl/host_ui.h"

namespace {

class HostActionTable : public ActionTable {
 public:
  explicit HostActionTable(ActionTableId id) : id_(id) {}
  ~HostActionTable() override { destroyOwned(); }
  HostActionTable(const HostActionTable&) = delete;
  HostActionTable& operator=(const HostActionTable&) = delete;

  ActionTableId GetId() override { return id_; }
  HACCEL GetHAccel() override { return accelerators_; }

  void use(HACCEL accelerators, bool owned) {
    destroyOwned();
    accelerators_ = accelerators;
    owned_ = owned;
  }

 private:
  void destroyOwned() {
    if (owned_ && accelerators_) DestroyAcceleratorTable(accelerators_);
  }

  ActionTableId id_;
  HACCEL accelerators_ = nullptr;
  bool owned_ = false;
};

class HostActionManager : public IActionManager {
 public:
  ActionTable* FindTable(ActionTableId id) override {
    if (lookupsFail) throw std::runtime_error("action table lookup failed");
    const auto found = tables.find(id);
    return found == tables.end() ? nullptr : found->second.get();
  }

  HostActionTable& table(ActionTableId id) {
    auto& entry = tables[id];
    if (!entry) entry = std::make_unique<HostActionTable>(id);
    return *entry;
  }

  std::map<ActionTableId, std::unique_ptr<HostActionTable>> tables;
  bool present = true;
  bool acceleratorsEnabled = true;
  bool lookupsFail = false;
  bool acceleratorQueriesFail = false;
};

// Never destroyed: modules reach the core interface while the process exits.
HostActionManager& manager() {
  static auto* const instance = new HostActionManager;
  return *instance;
}

}  // namespace

ActionTable::~ActionTable() = default;
IActionManager::~IActionManager() = default;

BOOL AcceleratorsEnabled() {
  if (manager().acceleratorQueriesFail) throw std::runtime_error("accelerator state query failed");
  return manager().acceleratorsEnabled ? TRUE : FALSE;
}

namespace actionmanager {

IActionManager* current() { return manager().present ? &manager() : nullptr; }

void reset() {
  manager().tables.clear();
  manager().present = true;
  manager().acceleratorsEnabled = true;
  manager().lookupsFail = false;
  manager().acceleratorQueriesFail = false;
}

}  // namespace actionmanager

namespace hostctl {

void setActionTable(DWORD id, const std::vector<ACCEL>& accelerators) {
  std::vector<ACCEL> entries = accelerators;
  HACCEL handle = entries.empty() ? nullptr : CreateAcceleratorTableW(entries.data(), static_cast<int>(entries.size()));
  manager().table(id).use(handle, true);
}

void setActionTableHandle(DWORD id, HACCEL accelerators) { manager().table(id).use(accelerators, false); }

void setAcceleratorsEnabled(bool enabled) { manager().acceleratorsEnabled = enabled; }

void failAcceleratorQueries(bool failing) { manager().acceleratorQueriesFail = failing; }

void failActionTableLookups(bool failing) { manager().lookupsFail = failing; }

void removeActionManager() { manager().present = false; }

}  // namespace hostctl
