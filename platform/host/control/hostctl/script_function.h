// Script functions for tests and the harness: script values whose call runs C++ code.
#pragma once

#include <hostsdk/script/value.h>

#include <functional>

namespace hostctl {

extern HOSTSDK_API ValueMetaClass ScriptFunction_class;

// How deep script functions may nest on a thread (counted in its eval_depth). A call one deeper raises the
// RuntimeError scriptStackOverflow, as the host's engine raises a script error when its stack runs out,
// so that script calling itself through native code fails as script instead of overflowing the native
// stack.
inline constexpr int scriptNestingLimit = 500;
inline constexpr const MCHAR* scriptStackOverflow = L"Stack overflow: script calls nested too deeply";

// Applying the value runs the body with the argument list, counted in the thread's eval_depth while it
// runs. As the evaluator does with a function's result, the result (undefined for null) becomes the
// calling thread's current_result. Errors thrown by
// the body pass to the caller unchanged. The collector does not see into the body: script values it
// captures must be kept reachable by the test.
class HOSTSDK_API ScriptFunction : public Value {
 public:
  using Body = std::function<Value*(Value** arguments, int count)>;

  explicit ScriptFunction(Body body);

  Value* apply(Value** arg_list, int count, CallContext* cc = nullptr) override;
  ValueMetaClass* tag() const override { return &ScriptFunction_class; }
  std::wstring to_display_string() override;

 private:
  Body body_;
};

}  // namespace hostctl
