#include "controller/global_script_call.h"

namespace {

HostScript_TLS& callingThreadState() {
  init_thread_locals();
  return *static_cast<HostScript_TLS*>(TlsGetValue(thread_locals_index));
}

// The global's current value, or null when there is no such global.
Value* currentGlobalValue(const MCHAR* name) {
  Value* entry = globals ? globals->get(Name::intern(name)) : nullptr;
  return entry ? entry->eval() : nullptr;
}

}  // namespace

GlobalScriptCall::GlobalScriptCall(NativeBridge* countedIn, const MCHAR* functionName, int argumentCount)
    : counted_(countedIn),
      frame_(callingThreadState()),
      slots_(1 + argumentCount),
      exitScope_(true, nullptr),
      argumentCount_(argumentCount) {
  Value* function = currentGlobalValue(functionName);
  if (function && function != &undefined) {
    slots_[0] = function;
    functionDefined_ = true;
  }
}

void GlobalScriptCall::apply() { slots_[0]->apply(argumentCount_ > 0 ? &slots_[1] : nullptr, argumentCount_, nullptr); }
