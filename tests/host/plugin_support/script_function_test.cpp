// Script functions of the control API: values whose call runs C++ code.
#include <hostctl/host_control.h>
#include <hostctl/script_function.h>
#include <hostsdk/hostsdk.h>

#include <algorithm>
#include <memory>

#include "host_fixture.h"

namespace {

using ScriptFunctionTest = HostTest;

HostScript_TLS& threadState() {
  init_thread_locals();
  return *static_cast<HostScript_TLS*>(TlsGetValue(thread_locals_index));
}

TEST_F(ScriptFunctionTest, RunsItsBodyWithTheArgumentsAndLeavesTheResultAsTheThreadsResult) {
  ScopedValueLocals roots(3);
  std::vector<int> seen;
  roots[0] = new hostctl::ScriptFunction([&seen](Value** arguments, int count) -> Value* {
    for (int index = 0; index < count; ++index) seen.push_back(arguments[index]->to_int());
    return Integer::intern(count);
  });
  roots[1] = Integer::intern(4);
  roots[2] = Integer::intern(6);
  Value* result = roots[0]->apply(&roots[1], 2);
  EXPECT_EQ((std::vector<int>{4, 6}), seen);
  EXPECT_EQ(2, result->to_int());
  EXPECT_EQ(result, threadState().current_result);
  EXPECT_TRUE(roots[0]->is_kind_of(&hostctl::ScriptFunction_class));
}

TEST_F(ScriptFunctionTest, ANullResultIsUndefinedAndErrorsPassThrough) {
  ScopedValueLocals roots(2);
  roots[0] = new hostctl::ScriptFunction([](Value**, int) -> Value* { return nullptr; });
  EXPECT_EQ(&undefined, roots[0]->apply(nullptr, 0));
  roots[1] = new hostctl::ScriptFunction([](Value**, int) -> Value* { throw RuntimeError(L"from the body"); });
  try {
    roots[1]->apply(nullptr, 0);
    ADD_FAILURE() << "the error did not pass";
  } catch (const RuntimeError& error) {
    EXPECT_STREQ(L"from the body", error.message());
  }
}

TEST_F(ScriptFunctionTest, IsFreedWithItsBodyOnceNothingReachesIt) {
  bool bodyFreed = false;
  std::shared_ptr<void> sentinel(nullptr, [&bodyFreed](void*) { bodyFreed = true; });
  {
    ScopedValueLocals roots(1);
    roots[0] = new hostctl::ScriptFunction([sentinel](Value**, int) -> Value* { return nullptr; });
    sentinel.reset();
    hostctl::collectGarbage();
    EXPECT_FALSE(bodyFreed);
  }
  hostctl::collectGarbage();
  EXPECT_TRUE(bodyFreed);
}

// A function that calls itself: the deepest call that still fits runs, the next one raises the engine's
// error, which unwinds as a script error with the depth counted back to where it was.
TEST_F(ScriptFunctionTest, NestingDeeperThanTheLimitRaisesTheStackError) {
  ScopedValueLocals roots(1);
  int deepest = 0;
  int stopAt = 0;
  roots[0] = new hostctl::ScriptFunction([&](Value**, int) -> Value* {
    const int depth = threadState().eval_depth;
    deepest = std::max(deepest, depth);
    if (depth < stopAt) roots[0]->apply(nullptr, 0);
    return &ok;
  });
  stopAt = hostctl::scriptNestingLimit;
  EXPECT_EQ(&ok, roots[0]->apply(nullptr, 0));
  EXPECT_EQ(hostctl::scriptNestingLimit, deepest);

  stopAt = hostctl::scriptNestingLimit + 1;
  try {
    roots[0]->apply(nullptr, 0);
    ADD_FAILURE() << "no error";
  } catch (const RuntimeError& error) {
    EXPECT_STREQ(hostctl::scriptStackOverflow, error.message());
  }
  EXPECT_EQ(0, threadState().eval_depth);
}

}  // namespace
