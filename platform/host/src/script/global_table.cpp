#include "global_table.h"

#include <mutex>
#include <stdexcept>
#include <vector>

#include <hostsdk/script/engine.h>
#include <hostsdk/script/thread_locals.h>
#include <hostsdk/script/values.h>

#include "collector.h"
#include "engine_lock.h"

HashTable* globals = nullptr;

Value* HashTable::get(Name* name) const {
  std::lock_guard hold(engineLock());
  const auto found = entries_.find(name);
  return found == entries_.end() ? nullptr : found->second;
}

void HashTable::put(Name* name, Value* entry) {
  std::lock_guard hold(engineLock());
  entries_[name] = entry;
}

void HashTable::remove(Name* name) {
  std::lock_guard hold(engineLock());
  entries_.erase(name);
}

bool GlobalTable::create() {
  std::lock_guard hold(engineLock());
  if (globals) return false;
  globals = new HashTable;
  return true;
}

void GlobalTable::destroy() {
  std::lock_guard hold(engineLock());
  delete globals;
  globals = nullptr;
}

void GlobalTable::markEntries() {
  if (!globals) return;
  for (const auto& entry : globals->entries_) collector::mark(entry.second);
}

// The value stays rooted while the engine initialises and the entry is allocated, both of which may
// collect.
void GlobalTable::define(Name* name, Value* value) {
  std::lock_guard hold(engineLock());
  ScopedValueLocals roots(1);
  roots[0] = value;
  init_HostScript();
  if (auto* plain = dynamic_cast<PlainGlobalThunk*>(globals->get(name))) {
    plain->assign(value);
  } else {
    globals->put(name, new PlainGlobalThunk(name, value));
  }
}

void GlobalTable::assign(Name* name, Value* value) {
  std::lock_guard hold(engineLock());
  ScopedValueLocals roots(1);
  roots[0] = value;
  init_HostScript();
  if (auto* thunk = dynamic_cast<GlobalThunk*>(globals->get(name))) {
    thunk->assign(value);
  } else {
    define(name, value);
  }
}

void GlobalTable::removeEntriesHolding(Value* value) {
  std::lock_guard hold(engineLock());
  if (!globals) return;
  std::vector<Name*> holding;
  for (const auto& [name, entry] : globals->entries_) {
    auto* plain = dynamic_cast<PlainGlobalThunk*>(entry);
    if (plain && plain->eval() == value) {
      plain->assign(&undefined);
      holding.push_back(name);
    }
  }
  for (Name* name : holding) globals->remove(name);
}

void define_system_global_replace(const MCHAR* name, Value* (*getter)(), Value* (*setter)(Value*)) {
  if (!getter) throw std::invalid_argument("define_system_global_replace needs a getter");
  std::lock_guard hold(engineLock());
  init_HostScript();
  Name* key = Name::intern(name);
  if (auto* system = dynamic_cast<SystemGlobalThunk*>(globals->get(key))) {
    system->redefine(getter, setter);
  } else {
    globals->put(key, new SystemGlobalThunk(key, getter, setter));
  }
}
