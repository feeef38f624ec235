#include "core/action_manager.h"

#include <map>
#include <memory>
#include <stdexcept>

#include "hostctl/host_ui.h"

namespace {

// Owns its accelerator table.
class HostActionTable : public ActionTable {
 public:
  explicit HostActionTable(ActionTableId id) : id_(id) {}
  ~HostActionTable() override { destroyAccelerators(); }
  HostActionTable(const HostActionTable&) = delete;
  HostActionTable& operator=(const HostActionTable&) = delete;

  ActionTableId GetId() override { return id_; }
  HACCEL GetHAccel() override { return accelerators_; }

  void use(HACCEL accelerators) {
    destroyAccelerators();
    accelerators_ = accelerators;
  }

 private:
  void destroyAccelerators() {
    if (accelerators_) DestroyAcceleratorTable(accelerators_);
  }

  ActionTableId id_;
  HACCEL accelerators_ = nullptr;
};

class HostActionManager : public IActionManager {
 public:
  ActionTable* FindTable(ActionTableId id) override {
    if (state.lookupsFail) throw std::runtime_error("action table lookup failed");
    const auto found = state.tables.find(id);
    return found == state.tables.end() ? nullptr : found->second.get();
  }

  HostActionTable& table(ActionTableId id) {
    auto& entry = state.tables[id];
    if (!entry) entry = std::make_unique<HostActionTable>(id);
    return *entry;
  }

  // A host reset brings back these defaults.
  struct State {
    std::map<ActionTableId, std::unique_ptr<HostActionTable>> tables;
    bool present = true;
    bool acceleratorsEnabled = true;
    bool lookupsFail = false;
    bool acceleratorQueriesFail = false;
  };
  State state;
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
  if (manager().state.acceleratorQueriesFail) throw std::runtime_error("accelerator state query failed");
  return manager().state.acceleratorsEnabled ? TRUE : FALSE;
}

namespace actionmanager {

IActionManager* current() { return manager().state.present ? &manager() : nullptr; }

void reset() { manager().state = {}; }

}  // namespace actionmanager

namespace hostctl {

void setActionTable(DWORD id, const std::vector<ACCEL>& accelerators) {
  std::vector<ACCEL> entries = accelerators;
  HACCEL handle = entries.empty() ? nullptr : CreateAcceleratorTableW(entries.data(), static_cast<int>(entries.size()));
  manager().table(id).use(handle);
}

void setAcceleratorsEnabled(bool enabled) { manager().state.acceleratorsEnabled = enabled; }

void failAcceleratorQueries(bool failing) { manager().state.acceleratorQueriesFail = failing; }

void failActionTableLookups(bool failing) { manager().state.lookupsFail = failing; }

void removeActionManager() { manager().state.present = false; }

}  // namespace hostctl
