// Script event delivery on a bridge of the test's own, raised directly, so that every nesting and failure
// case is reached without the input behind it: this executable links the plug-in's objects instead of
// loading the module.
#include <hostctl/collector_control.h>
#include <hostctl/host_control.h>
#include <hostctl/macro_recorder_control.h>
#include <hostctl/script_calls.h>
#include <hostctl/script_function.h>
#include <hostctl/script_globals.h>
#include <hostsdk/hostsdk.h>

#include <functional>
#include <regex>
#include <thread>
#include <vector>

#include "bridge/native_bridge.h"
#include "bridge/script_events.h"
#include "log_folder.h"
#include "plugin_fixture.h"
#include "ui/gesture_escape.h"

namespace {

constexpr const MCHAR* dispatchName = L"vlxrnativebridgedispatch";

HostScript_TLS& thread() {
  init_thread_locals();
  return *static_cast<HostScript_TLS*>(TlsGetValue(thread_locals_index));
}

class ScriptEventTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hostctl::resetHost();
    init_HostScript();
    roots.emplace();
  }

  void TearDown() override {
    expectHostSuspensionsBalanced();
    roots.reset();
    hostctl::resetHost();
  }

  // Defines the script function: each call records its event code and the nesting count, then runs
  // `action` with the code.
  void defineDispatch(std::function<void(int code)> action = {}) {
    auto body = [this, action](Value** arguments, int count) -> Value* {
      EXPECT_EQ(1, count);
      const int code = arguments[0]->to_int();
      delivered.push_back({code, bridge.nativeCallDepth});
      if (action) action(code);
      return &ok;
    };
    hostctl::setGlobal(dispatchName, roots->keep(new hostctl::ScriptFunction(body)));
  }

  std::wstring shortcutError() { return roots->keep(hostctl::getProperty(&bridge, L"ShortcutError"))->to_string(); }
  bool property(const MCHAR* name) { return hostctl::getProperty(&bridge, name)->to_bool() != FALSE; }
  void setProperty(const MCHAR* name, bool value) {
    hostctl::setProperty(&bridge, name, value ? static_cast<Value*>(&true_value) : &false_value);
  }

  // A gesture escape under way, as the message hook starts it: Escape checking held off until it ends.
  void startGestureEscape() {
    bridge.gestureEscapeActive = true;
    bridge.savedEscapeEnabled = 1;
    bridge.gestureWindow = reinterpret_cast<HWND>(0x1234);
    escape_enabled = 0;
  }
  bool gestureEscapeFinished() const {
    return !bridge.gestureEscapeActive && !bridge.gestureEndRequested && !bridge.gestureWindow && escape_enabled == 1;
  }

  struct Delivery {
    int code;
    int depth;
    bool operator==(const Delivery&) const = default;
  };

  LogFolder log;
  std::optional<ScriptRoots> roots;
  NativeBridge bridge;
  std::vector<Delivery> delivered;
};

TEST_F(ScriptEventTest, AMissingOrUndefinedFunctionDropsTheEventSilently) {
  EXPECT_TRUE(raiseScriptEvent(bridge, shortcutEvent));
  hostctl::setGlobal(dispatchName, &undefined);
  EXPECT_TRUE(raiseScriptEvent(bridge, shortcutEvent));
  EXPECT_FALSE(log.logExists());
  EXPECT_EQ(L"", shortcutError());
  EXPECT_EQ(0, bridge.nativeCallDepth);
}

TEST_F(ScriptEventTest, TheFunctionGetsTheCodeInsideTheCallFrame) {
  int escapeInside = -1;
  bool recorderEnabledInside = true;
  defineDispatch([&](int) {
    escapeInside = escape_enabled;
    recorderEnabledInside = GetCOREInterface()->GetMacroRecorder()->Enabled() != FALSE;
  });
  EXPECT_TRUE(raiseScriptEvent(bridge, trackEditEvent));
  EXPECT_EQ((std::vector<Delivery>{{trackEditEvent, 1}}), delivered);
  EXPECT_EQ(0, escapeInside);
  EXPECT_FALSE(recorderEnabledInside);
  EXPECT_EQ(1, escape_enabled);
  EXPECT_EQ(0, bridge.nativeCallDepth);
}

// A thread that has never run script gets its script state for the delivery.
TEST_F(ScriptEventTest, AThreadWithoutScriptStateDeliversTheEvent) {
  defineDispatch();
  bool delivering = false;
  std::thread([&] { delivering = raiseScriptEvent(bridge, trackEditEvent); }).join();
  EXPECT_TRUE(delivering);
  EXPECT_EQ((std::vector<Delivery>{{trackEditEvent, 1}}), delivered);
  EXPECT_EQ(L"", shortcutError());
}

TEST_F(ScriptEventTest, ANumberAsTheFunctionFailsTheDeliveryWithoutEscaping) {
  setProperty(L"COMArmed", true);
  setProperty(L"WorldArmed", true);
  hostctl::setGlobal(dispatchName, Integer::intern(7));
  EXPECT_FALSE(raiseScriptEvent(bridge, viewportPressEvent));

  const std::vector<std::string> lines = log.logLines();
  ASSERT_EQ(1u, lines.size());
  EXPECT_TRUE(std::regex_match(lines[0], std::regex(R"(\[[0-9]+\] C\+\+ bridge HostScript event failed msg=0 wp=0)")))
      << lines[0];
  EXPECT_EQ(L"C++ bridge HostScript event failed", shortcutError());
  EXPECT_FALSE(property(L"COMArmed"));
  EXPECT_FALSE(property(L"WorldArmed"));
  EXPECT_EQ(0, bridge.nativeCallDepth);
}

TEST_F(ScriptEventTest, AScriptErrorLeavesTheScriptEngineAsItWas) {
  defineDispatch([](int) {
    escape_enabled = 0;
    check_hostscript_interrupt = 1;
    throw RuntimeError(L"event failed");
  });
  check_hostscript_interrupt = 0;
  HostScript_TLS& state = thread();
  ValueLocalsFrame* framesBefore = state.current_locals_frame;
  EXPECT_FALSE(raiseScriptEvent(bridge, shortcutEvent));
  EXPECT_EQ(1, escape_enabled);
  EXPECT_EQ(0, check_hostscript_interrupt);
  EXPECT_EQ(framesBefore, state.current_locals_frame);
  EXPECT_TRUE(GetCOREInterface()->GetMacroRecorder()->Enabled());
  EXPECT_EQ(L"C++ bridge HostScript event failed", shortcutError());
  EXPECT_EQ(0, bridge.nativeCallDepth);
}

TEST_F(ScriptEventTest, AnEventRaisedDuringAnotherIsDeliveredBeforeTheOuterReturns) {
  defineDispatch([this](int code) {
    if (code == trackBarShiftClickEvent) {
      EXPECT_TRUE(raiseScriptEvent(bridge, armedShiftClickEvent));
    }
  });
  EXPECT_TRUE(raiseScriptEvent(bridge, trackBarShiftClickEvent));
  EXPECT_EQ((std::vector<Delivery>{{trackBarShiftClickEvent, 1}, {armedShiftClickEvent, 2}}), delivered);
  EXPECT_EQ(0, bridge.nativeCallDepth);
  using hostctl::MacroRecorderCall;
  EXPECT_EQ((std::vector<MacroRecorderCall>{MacroRecorderCall::Disable, MacroRecorderCall::Disable,
                                            MacroRecorderCall::Enable, MacroRecorderCall::Enable}),
            hostctl::macroRecorderCalls());
}

TEST_F(ScriptEventTest, AGestureEndAskedForDuringAnEventComesWhenTheOutermostReturns) {
  startGestureEscape();
  bool activeAfterInner = false;
  defineDispatch([&](int code) {
    if (code == comFrameEvent) {
      requestGestureEnd(bridge);
      return;
    }
    raiseScriptEvent(bridge, comFrameEvent);
    activeAfterInner = bridge.gestureEscapeActive;
  });
  EXPECT_TRUE(raiseScriptEvent(bridge, viewportPressEvent));
  EXPECT_TRUE(activeAfterInner);
  EXPECT_TRUE(gestureEscapeFinished());
}

TEST_F(ScriptEventTest, AFailedDeliveryEndsTheGestureEscape) {
  startGestureEscape();
  defineDispatch([](int) { throw RuntimeError(L"event failed"); });
  EXPECT_FALSE(raiseScriptEvent(bridge, comFrameEvent));
  EXPECT_TRUE(gestureEscapeFinished());
}

TEST_F(ScriptEventTest, TheArgumentSurvivesTheCollector) {
  int codeAfterCollecting = 0;
  hostctl::setCollectorStress(true);
  hostctl::setGlobal(dispatchName, roots->keep(new hostctl::ScriptFunction([&](Value** arguments, int) -> Value* {
    hostctl::collectGarbage();
    for (int index = 0; index < 4; ++index) new String(L"garbage");
    codeAfterCollecting = arguments[0]->to_int();
    return &ok;
  })));
  const int largeCode = 5000;  // not one of the shared small integers: a value of the collector's heap
  EXPECT_TRUE(raiseScriptEvent(bridge, largeCode));
  hostctl::setCollectorStress(false);
  EXPECT_EQ(largeCode, codeAfterCollecting);
}

}  // namespace
