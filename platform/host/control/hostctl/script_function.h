// Script functions for tests and the harness: script values whose call runs C++ code.
#pragma once

#include <hostsdk/script/value.h>

#include <functional>

namespace hostctl {

extern HOSTSDK_API ValueMetaClass ScriptFunction_class;

// Applying the value runs the body with the argument list. As the evaluator does with a function's
// result, the result (undefined for null) becomes the calling thread's current_result. Errors thrown by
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
