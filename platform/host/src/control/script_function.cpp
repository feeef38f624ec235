#include "hostctl/script_function.h"

#include <hostsdk/script/errors.h>
#include <hostsdk/script/values.h>

#include <utility>

#include "script/thread_states.h"

namespace hostctl {

ValueMetaClass ScriptFunction_class(L"Function");

namespace {

// One running script function in the thread's evaluation depth, on every way out.
class Nesting {
 public:
  explicit Nesting(HostScript_TLS& thread) : thread_(thread) {
    if (thread_.eval_depth >= scriptNestingLimit) throw RuntimeError(scriptStackOverflow);
    ++thread_.eval_depth;
  }
  ~Nesting() { --thread_.eval_depth; }
  Nesting(const Nesting&) = delete;
  Nesting& operator=(const Nesting&) = delete;

 private:
  HostScript_TLS& thread_;
};

}  // namespace

ScriptFunction::ScriptFunction(Body body) : body_(std::move(body)) {}

Value* ScriptFunction::apply(Value** arg_list, int count, CallContext*) {
  const Nesting nesting(threadstates::current());
  Value* result = body_ ? body_(arg_list, count) : nullptr;
  if (!result) result = &undefined;
  threadstates::current().current_result = result;
  return result;
}

std::wstring ScriptFunction::to_display_string() { return L"<function>"; }

}  // namespace hostctl
