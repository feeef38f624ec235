// The script-call frame around every call of the script function, seen from inside the function and by
// the host's caller: the script engine's flags, the thread's evaluation context, the macro recorder, undo
// and animate mode, errors, nesting and the collector.
#include <hostctl/collector_control.h>
#include <hostctl/macro_recorder_control.h>
#include <hostctl/references.h>
#include <hostctl/script_function.h>
#include <hostsdk/hostsdk.h>

#include <cstdint>
#include <memory>

#include "controller_testing.h"

namespace {

using hostctl::MacroRecorderCall;

struct EngineFlags {
  int interruptCheck;
  int escapeEnabled;
  int signals;
  bool operator==(const EngineFlags&) const = default;
};

EngineFlags engineFlags() { return {check_hostscript_interrupt, escape_enabled, HostScript_signals}; }

void setEngineFlags(const EngineFlags& flags) {
  check_hostscript_interrupt = flags.interruptCheck;
  escape_enabled = flags.escapeEnabled;
  HostScript_signals = flags.signals;
}

HostScript_TLS& thread() {
  init_thread_locals();
  return *static_cast<HostScript_TLS*>(TlsGetValue(thread_locals_index));
}

// The fifteen fields of the thread state, comparable and printable as numbers.
std::vector<std::uintptr_t> evaluationContext(const HostScript_TLS& state) {
  auto address = [](const void* pointer) { return reinterpret_cast<std::uintptr_t>(pointer); };
  // clang-format off
  return {address(state.current_locals_frame), address(state.current_result),     address(state.current_frame_value),
          address(state.current_plugin),       address(state.current_struct),     address(state.current_container),
          address(state.current_controller),   address(state.current_prop),       address(state.source_file),
          address(state.current_code_frame),   address(state.current_scan_frame), address(state.current_call_context),
          address(state.error_handler_frame),  static_cast<std::uintptr_t>(state.source_pos),
          static_cast<std::uintptr_t>(state.eval_depth)};
  // clang-format on
}

class ControllerDispatchTest : public DrivenNodeTest {
 protected:
  void move() { driven->Move(0, Matrix3(1), {1, 0, 0}); }
};

TEST_F(ControllerDispatchTest, TheFunctionRunsWithTheFlagsClearedAndTheRecorderHeldOff) {
  EngineFlags inside{-1, -1, -1};
  bool recorderEnabledInside = true;
  defineDispatch([&](const InputDispatchCall&, Value**) {
    inside = engineFlags();
    recorderEnabledInside = GetCOREInterface()->GetMacroRecorder()->Enabled() != FALSE;
    HostScript_signals |= 4;  // a signal raised during the call
  });
  setEngineFlags({1, 1, 2});
  move();
  EXPECT_EQ((EngineFlags{0, 0, 0}), inside);
  EXPECT_FALSE(recorderEnabledInside);
  EXPECT_EQ((EngineFlags{1, 1, 6}), engineFlags());
  EXPECT_TRUE(GetCOREInterface()->GetMacroRecorder()->Enabled());
  EXPECT_EQ((std::vector<MacroRecorderCall>{MacroRecorderCall::Disable, MacroRecorderCall::Enable}),
            hostctl::macroRecorderCalls());
}

TEST_F(ControllerDispatchTest, AScriptErrorReachesTheCallerOnceEverythingIsRestored) {
  static Value* const markers[] = {Integer::intern(11), Integer::intern(12)};
  ValueLocalsFrame leftBehind{};
  defineDispatch([&](const InputDispatchCall&, Value**) {
    HostScript_TLS& state = thread();
    // An evaluator unwinding from an error leaves its context as it was when the error struck.
    leftBehind = {state.current_locals_frame, 0, nullptr};
    state.current_locals_frame = &leftBehind;
    state.current_result = state.current_frame_value = state.current_plugin = state.current_struct = markers[0];
    state.current_container = state.current_controller = state.current_prop = state.source_file = markers[1];
    state.current_code_frame = state.current_scan_frame = state.current_call_context = &leftBehind;
    state.error_handler_frame = &leftBehind;
    state.source_pos = 77;
    state.eval_depth = 9;
    setEngineFlags({5, 5, 8});
    throw RuntimeError(L"dispatch failed");
  });
  setEngineFlags({1, 1, 0});
  const std::vector<std::uintptr_t> before = evaluationContext(thread());
  AnimateOn();
  theHold.Begin();
  try {
    move();
    ADD_FAILURE() << "the error did not reach the caller";
  } catch (const RuntimeError& error) {
    EXPECT_STREQ(L"dispatch failed", error.message());
  }
  EXPECT_EQ(before, evaluationContext(thread()));
  EXPECT_EQ((EngineFlags{1, 1, 8}), engineFlags());
  EXPECT_TRUE(GetCOREInterface()->GetMacroRecorder()->Enabled());
  EXPECT_FALSE(theHold.IsSuspended());
  EXPECT_TRUE(theHold.Holding());
  EXPECT_TRUE(Animating());
  EXPECT_FALSE(hostctl::refMessagesDisabled());
  theHold.Cancel();
}

TEST_F(ControllerDispatchTest, NestedFramesEachRestoreWhatTheyFound) {
  EngineFlags innerFound{-1, -1, -1};
  EngineFlags outerAfterInner{-1, -1, -1};
  bool recorderEnabledAfterInner = true;
  defineDispatch([&](const InputDispatchCall& call, Value**) {
    if (call.phase == 1) {
      innerFound = engineFlags();
      setEngineFlags({1, 1, 16});
      return;
    }
    escape_enabled = 3;
    controller->MouseCycleStarted(0);  // a nested call from inside the function
    outerAfterInner = engineFlags();
    recorderEnabledAfterInner = GetCOREInterface()->GetMacroRecorder()->Enabled() != FALSE;
  });
  setEngineFlags({1, 1, 2});
  move();
  EXPECT_EQ((EngineFlags{0, 0, 0}), innerFound);
  EXPECT_EQ((EngineFlags{0, 3, 16}), outerAfterInner);
  EXPECT_FALSE(recorderEnabledAfterInner);
  EXPECT_EQ((EngineFlags{1, 1, 18}), engineFlags());
  EXPECT_EQ((std::vector<MacroRecorderCall>{MacroRecorderCall::Disable, MacroRecorderCall::Disable,
                                            MacroRecorderCall::Enable, MacroRecorderCall::Enable}),
            hostctl::macroRecorderCalls());
}

TEST_F(ControllerDispatchTest, TheCallCopesWithoutAMacroRecorderOrWithOneGoneMeanwhile) {
  defineDispatch([](const InputDispatchCall&, Value**) { hostctl::removeMacroRecorder(); });
  move();
  EXPECT_EQ(std::vector<MacroRecorderCall>{MacroRecorderCall::Disable}, hostctl::macroRecorderCalls());
  move();
  EXPECT_EQ(2u, dispatchCalls.size());
  EXPECT_EQ(std::vector<MacroRecorderCall>{MacroRecorderCall::Disable}, hostctl::macroRecorderCalls());
}

TEST_F(ControllerDispatchTest, TheArgumentsAndTheCallersValuesSurviveTheCollector) {
  // The deleter shares the flag instead of referring to this frame: a value still on the heap when the body
  // returns (after a failed assertion) is freed by the host's reset in TearDown, once the frame is gone.
  const auto callersResultFreed = std::make_shared<bool>(false);
  std::shared_ptr<void> sentinel(nullptr, [callersResultFreed](void*) { *callersResultFreed = true; });
  Value* callersResult = new hostctl::ScriptFunction([sentinel](Value**, int) -> Value* { return nullptr; });
  sentinel.reset();
  thread().current_result = callersResult;

  Matrix3 seenAfterCollecting(0);
  Control* controllerAfterCollecting = nullptr;
  hostctl::setCollectorStress(true);
  defineDispatch([&](const InputDispatchCall&, Value** arguments) {
    Value* replacing = keep(new hostctl::ScriptFunction([](Value**, int) -> Value* { return new String(L"other"); }));
    replacing->apply(nullptr, 0);  // the thread's result is no longer the caller's
    hostctl::collectGarbage();
    for (int index = 0; index < 8; ++index) new String(L"garbage");
    controllerAfterCollecting = arguments[0]->to_controller();
    seenAfterCollecting = arguments[2]->to_matrix3();
    EXPECT_EQ(0, arguments[1]->to_int());
    EXPECT_EQ(1, arguments[3]->to_int());
  });
  setMatrix(*controller, L"displayOffset", TransMatrix({0, 0, 2}));
  move();
  hostctl::setCollectorStress(false);

  ASSERT_EQ(1u, dispatchCalls.size());
  EXPECT_EQ(controller, controllerAfterCollecting);
  EXPECT_TRUE(matricesNear(dispatchCalls[0].matrix, seenAfterCollecting));
  EXPECT_EQ(callersResult, thread().current_result);
  EXPECT_FALSE(*callersResultFreed);
  EXPECT_EQ(L"<function>", callersResult->to_display_string());
  thread().current_result = nullptr;
  hostctl::collectGarbage();
  EXPECT_TRUE(*callersResultFreed) << "the sentinel did not see the caller's value freed";
}

}  // namespace
