#include <hostsdk/script/globals.h>

#include "hostctl/host_control.h"
#include "script/global_table.h"

namespace hostctl {

void setGlobal(const MCHAR* name, Value* value) { GlobalTable::assign(Name::intern(name), value); }

Value* readGlobal(const MCHAR* name) {
  if (!globals) return nullptr;
  Value* entry = globals->get(Name::intern(name));
  return entry ? entry->eval() : nullptr;
}

void removeGlobal(const MCHAR* name) {
  if (globals) globals->remove(Name::intern(name));
}

}  // namespace hostctl
