#include "hostctl/script_function.h"

#include <hostsdk/script/values.h>

#include <utility>

#include "script/thread_states.h"

namespace hostctl {

ValueMetaClass ScriptFunction_class(L"Function");

ScriptFunction::ScriptFunction(Body body) : body_(std::move(body)) {}

Value* ScriptFunction::apply(Value** arg_list, int count, CallContext*) {
  Value* result = body_ ? body_(arg_list, count) : nullptr;
  if (!result) result = &undefined;
  threadstates::current().current_result = result;
  return result;
}

std::wstring ScriptFunction::to_display_string() { return L"<function>"; }

}  // namespace hostctl
