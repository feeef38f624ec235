// The bridge reset and the teardown on a bound bridge of the test's own: one table of every field of the
// state record and every resource of the binding, each given a value of its own, then reset or torn down
// and looked at again; and a binding made afterwards works like the first.
#include <hostctl/default_host_ui.h>
#include <hostctl/host_control.h>
#include <hostctl/host_ui.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "own_bridge_testing.h"
#include "bridge/bridge_binding.h"
#include "bridge/bridge_operations.h"
#include "bridge/native_bridge.h"
#include "bridge/script_events.h"
#include "ui/gesture_escape.h"

namespace {

// What the reset or the teardown does to a field or resource: keeps what was given to it, or takes it
// back to where an unbound bridge has it (cleared, emptied, resumed, ended, removed; `stopped` set).
enum class Outcome { kept, undone };

struct Row {
  const char* name;
  std::function<void(NativeBridge&)> give;          // a value other than the one the binding gave
  std::function<bool(const NativeBridge&)> isKept;    // that value is still there
  std::function<bool(const NativeBridge&)> isUndone;  // back to the unbound state
  Outcome reset;
  Outcome teardown;
};

Row flag(const char* name, bool NativeBridge::*field, Outcome reset, Outcome teardown) {
  return {name, [field](NativeBridge& bridge) { bridge.*field = true; },
          [field](const NativeBridge& bridge) { return bridge.*field; },
          [field](const NativeBridge& bridge) { return !(bridge.*field); }, reset, teardown};
}

template <class Number>
Row number(const char* name, Number NativeBridge::*field, Outcome reset, Outcome teardown) {
  return {name, [field](NativeBridge& bridge) { bridge.*field = 7; },
          [field](const NativeBridge& bridge) { return bridge.*field == 7; },
          [field](const NativeBridge& bridge) { return bridge.*field == 0; }, reset, teardown};
}

Row atomicNumber(const char* name, std::atomic<int> NativeBridge::*field, Outcome reset, Outcome teardown) {
  return {name, [field](NativeBridge& bridge) { (bridge.*field).store(7); },
          [field](const NativeBridge& bridge) { return (bridge.*field).load() == 7; },
          [field](const NativeBridge& bridge) { return (bridge.*field).load() == 0; }, reset, teardown};
}

Row text(const char* name, WStr NativeBridge::*field, Outcome reset, Outcome teardown) {
  return {name, [field](NativeBridge& bridge) { bridge.*field = L"given"; },
          [field](const NativeBridge& bridge) { return (bridge.*field) == WStr(L"given"); },
          [field](const NativeBridge& bridge) { return (bridge.*field).Length() == 0; }, reset, teardown};
}

constexpr Outcome kept = Outcome::kept;
constexpr Outcome undone = Outcome::undone;

// What the platform and the host hold for the binding, before the bridge binds.
struct Baseline {
  size_t hooks = platformHoldings().hooks;
  size_t subclasses = platformHoldings().subclasses;
  size_t handlers = platformHoldings().exceptionHandlers;
};

std::vector<Row> stateRecord(const hostctl::DefaultHostUi& ui, const Baseline& baseline, HWND boundDispatchWindow) {
  const HWND viewport = ui.viewports[0];
  return {
      flag("nativeShortcuts", &NativeBridge::nativeShortcuts, undone, undone),
      flag("nativeNavigation", &NativeBridge::nativeNavigation, undone, undone),
      flag("nativeAccepted", &NativeBridge::nativeAccepted, undone, undone),
      flag("comArmed", &NativeBridge::comArmed, undone, undone),
      flag("worldArmed", &NativeBridge::worldArmed, undone, undone),
      flag("copyBlocked", &NativeBridge::copyBlocked, undone, undone),
      flag("comCanceled", &NativeBridge::comCanceled, undone, undone),
      flag("worldCanceled", &NativeBridge::worldCanceled, undone, undone),
      number("nativeCommand", &NativeBridge::nativeCommand, undone, undone),
      number("trackBars", &NativeBridge::trackBars, kept, undone),
      number("buttonParents", &NativeBridge::buttonParents, kept, undone),
      text("pickToken", &NativeBridge::pickToken, undone, undone),
      text("pickError", &NativeBridge::pickError, undone, undone),
      text("shortcutError", &NativeBridge::shortcutError, undone, undone),
      {"fontManager",
       [](NativeBridge& bridge) {
         bridge.fontManager.fontPasses = 3;
         bridge.fontManager.fontQtDirty = true;
       },
       [](const NativeBridge& bridge) { return bridge.fontManager.fontPasses == 3 && bridge.fontManager.fontQtDirty; },
       [](const NativeBridge&) { return false; }, kept, kept},
      {"dispatchWindow", [](NativeBridge&) {},
       [boundDispatchWindow](const NativeBridge& bridge) {
         return bridge.dispatchWindow == boundDispatchWindow && IsWindow(boundDispatchWindow);
       },
       [boundDispatchWindow](const NativeBridge& bridge) {
         return !bridge.dispatchWindow && !IsWindow(boundDispatchWindow);
       },
       kept, undone},
      {"messageHook", [](NativeBridge&) {},
       [baseline](const NativeBridge& bridge) {
         return bridge.messageHook && platformHoldings().hooks == baseline.hooks + 1;
       },
       [baseline](const NativeBridge& bridge) { return !bridge.messageHook && platformHoldings().hooks == baseline.hooks; },
       kept, undone},
      {"uiThreadId", [](NativeBridge&) {},
       [](const NativeBridge& bridge) { return bridge.uiThreadId == GetCurrentThreadId(); },
       [](const NativeBridge&) { return false; }, kept, kept},
      {"comRedrawSuspended",
       [](NativeBridge& bridge) {
         GetCOREInterface()->DisableSceneRedraw();
         bridge.comRedrawSuspended = true;
       },
       [](const NativeBridge& bridge) {
         return bridge.comRedrawSuspended && hostctl::sceneRedrawDisableDepth() == 1;
       },
       [](const NativeBridge& bridge) {
         return !bridge.comRedrawSuspended && hostctl::sceneRedrawDisableDepth() == 0;
       },
       undone, undone},
      {"compatMask", [](NativeBridge& bridge) { bridge.compatMask = 0x45; },
       [](const NativeBridge& bridge) { return bridge.compatMask == 0x45; },
       [](const NativeBridge&) { return false; }, kept, kept},
      number("compatTime", &NativeBridge::compatTime, kept, kept),
      flag("compatGesture", &NativeBridge::compatGesture, kept, kept),
      number("acceptedKey", &NativeBridge::acceptedKey, undone, undone),
      number("acceptedCommand", &NativeBridge::acceptedCommand, undone, undone),
      {"stopped", [](NativeBridge&) {}, [](const NativeBridge& bridge) { return !bridge.stopped; },
       [](const NativeBridge& bridge) { return bridge.stopped.load(); }, kept, undone},
      flag("notificationPosted", &NativeBridge::notificationPosted, kept, undone),
      flag("worldCompletionPosted", &NativeBridge::worldCompletionPosted, kept, undone),
      flag("comCompletionPosted", &NativeBridge::comCompletionPosted, kept, undone),
      flag("trackEditPosted", &NativeBridge::trackEditPosted, kept, undone),
      flag("comCancelSeen", &NativeBridge::comCancelSeen, undone, undone),
      flag("worldCancelSeen", &NativeBridge::worldCancelSeen, undone, undone),
      flag("comFrameActive", &NativeBridge::comFrameActive, kept, undone),
      flag("pickSwallowing", &NativeBridge::pickSwallowing, undone, undone),
      flag("shortcutGateFailed", &NativeBridge::shortcutGateFailed, undone, undone),
      atomicNumber("shortcutStage", &NativeBridge::shortcutStage, kept, kept),
      atomicNumber("gestureStage", &NativeBridge::gestureStage, kept, kept),
      {"faultHandler", [](NativeBridge&) {},
       [baseline](const NativeBridge& bridge) {
         return bridge.faultHandler && platformHoldings().exceptionHandlers == baseline.handlers + 1;
       },
       [baseline](const NativeBridge& bridge) {
         return !bridge.faultHandler && platformHoldings().exceptionHandlers == baseline.handlers;
       },
       kept, undone},
      atomicNumber("faultCount", &NativeBridge::faultCount, kept, undone),
      // The four fields of the gesture escape end together; Escape checking comes back as it was saved.
      {"gesture escape",
       [viewport](NativeBridge& bridge) {
         bridge.gestureEscapeActive = true;
         bridge.gestureWindow = viewport;
         escape_enabled = 0;
       },
       [viewport](const NativeBridge& bridge) {
         return bridge.gestureEscapeActive && bridge.gestureWindow == viewport && escape_enabled == 0;
       },
       [](const NativeBridge& bridge) {
         return !bridge.gestureEscapeActive && !bridge.gestureEndRequested && !bridge.gestureWindow &&
                escape_enabled == 2;
       },
       undone, undone},
      {"savedEscapeEnabled", [](NativeBridge& bridge) { bridge.savedEscapeEnabled = 2; },
       [](const NativeBridge& bridge) { return bridge.savedEscapeEnabled == 2; },
       [](const NativeBridge&) { return false; }, kept, kept},
      number("shortcutOffersRunning", &NativeBridge::shortcutOffersRunning, kept, kept),
      {"pickLocks", [](NativeBridge& bridge) { bridge.pickLocks = {17, 4}; },
       [](const NativeBridge& bridge) { return bridge.pickLocks == std::set<DWORD>{4, 17}; },
       [](const NativeBridge& bridge) { return bridge.pickLocks.empty(); }, undone, undone},
      {"clients", [](NativeBridge& bridge) { bridge.clients = {L"ZN", L"a"}; },
       [](const NativeBridge& bridge) { return bridge.clients == std::set<std::wstring>{L"ZN", L"a"}; },
       [](const NativeBridge& bridge) { return bridge.clients.empty(); }, kept, undone},
      {"trackedWindows", [](NativeBridge&) {},
       [baseline](const NativeBridge& bridge) {
         return bridge.trackedWindows.size() == 3 && platformHoldings().subclasses == baseline.subclasses + 3;
       },
       [baseline](const NativeBridge& bridge) {
         return bridge.trackedWindows.empty() && platformHoldings().subclasses == baseline.subclasses;
       },
       kept, undone},
      {"action notifications", [](NativeBridge&) {},
       [](const NativeBridge&) {
         return hostctl::notificationRegistrations(NOTIFY_PRE_ACTION_ITEM_EXECUTE) == 1 &&
                hostctl::notificationRegistrations(NOTIFY_POST_ACTION_ITEM_EXECUTE) == 1;
       },
       [](const NativeBridge&) {
         return hostctl::notificationRegistrations(NOTIFY_PRE_ACTION_ITEM_EXECUTE) == 0 &&
                hostctl::notificationRegistrations(NOTIFY_POST_ACTION_ITEM_EXECUTE) == 0;
       },
       kept, undone},
      {"runningBridge", [](NativeBridge&) {},
       [](const NativeBridge& bridge) { return runningBridge.load() == &bridge; },
       [](const NativeBridge&) { return runningBridge.load() == nullptr; }, kept, undone},
  };
}

struct Operation {
  const char* name;
  void (*run)(NativeBridge&);
  Outcome Row::*column;
};

void PrintTo(const Operation& operation, std::ostream* out) { *out << operation.name; }

// A bridge of the test's own, bound to the default host user interface after the baseline is taken.
class BoundBridgeTest : public OwnBridgeTest {
 protected:
  void SetUp() override {
    OwnBridgeTest::SetUp();
    baseline.emplace();
    bind();
  }

  std::optional<Baseline> baseline;
};

class BridgeLifecycleTest : public BoundBridgeTest, public ::testing::WithParamInterface<Operation> {};

TEST_P(BridgeLifecycleTest, EveryFieldAndResourceIsKeptOrUndoneAndABindingAfterwardsWorks) {
  const std::vector<Row> rows = stateRecord(ui, *baseline, bridge->dispatchWindow);
  for (const Row& row : rows) {
    row.give(*bridge);
    ASSERT_TRUE(row.isKept(*bridge)) << row.name << " before";
  }

  GetParam().run(*bridge);
  for (const Row& row : rows) {
    if (row.*GetParam().column == Outcome::kept) {
      EXPECT_TRUE(row.isKept(*bridge)) << row.name << " kept";
    } else {
      EXPECT_TRUE(row.isUndone(*bridge)) << row.name << " undone";
    }
  }

  // Bound again, the bridge holds one of each resource and counts, posts and reports afresh.
  bindBridge(*bridge, ui.main);
  EXPECT_FALSE(bridge->stopped);
  EXPECT_EQ(&*bridge, runningBridge.load());
  EXPECT_TRUE(IsWindow(bridge->dispatchWindow));
  EXPECT_EQ(baseline->hooks + 1, platformHoldings().hooks);
  EXPECT_EQ(baseline->handlers + 1, platformHoldings().exceptionHandlers);
  EXPECT_EQ(baseline->subclasses + 3, platformHoldings().subclasses);
  EXPECT_EQ(2, bridge->trackBars);
  EXPECT_EQ(1, bridge->buttonParents);
  EXPECT_EQ(1, hostctl::notificationRegistrations(NOTIFY_PRE_ACTION_ITEM_EXECUTE));
  EXPECT_EQ(0, bridge->faultCount.load());
  postNotification(*bridge);
  pumpMessages();
  EXPECT_EQ(std::vector<int>{errorNotificationEvent}, events);
}

// With a native call running, the end of the gesture escape waits for that call, whose count the reset
// and the teardown leave alone.
TEST_P(BridgeLifecycleTest, AGestureEscapeEndsWithTheNativeCallThatIsRunning) {
  bridge->gestureEscapeActive = true;
  bridge->gestureWindow = ui.viewports[0];
  bridge->savedEscapeEnabled = 1;
  escape_enabled = 0;
  {
    const NativeCallScope running(&*bridge);
    GetParam().run(*bridge);
    EXPECT_EQ(1, bridge->nativeCallDepth);
    EXPECT_TRUE(bridge->gestureEscapeActive);
    EXPECT_TRUE(bridge->gestureEndRequested);
    EXPECT_EQ(0, escape_enabled);
  }
  EXPECT_EQ(0, bridge->nativeCallDepth);
  EXPECT_FALSE(bridge->gestureEscapeActive);
  EXPECT_FALSE(bridge->gestureEndRequested);
  EXPECT_EQ(nullptr, bridge->gestureWindow);
  EXPECT_EQ(1, escape_enabled);
}

using BridgeDestructionTest = BoundBridgeTest;

// A bridge destroyed while bound ends its binding and then stops its font manager: the controls get their
// fonts back and the UI font goes.
TEST_F(BridgeDestructionTest, ADestroyedBridgeLeavesNothingBoundAndGivesTheFontsBack) {
  const HWND dialog = desktop->dialog(L"Tool");
  const HWND control = desktop->control(dialog, L"Edit");
  ASSERT_TRUE(fontStart(bridge->fontManager));
  ASSERT_TRUE(fontApply(bridge->fontManager, dialog));
  const auto uiFont = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
  ASSERT_NE(desktop->dialogFont(), uiFont);

  bridge.reset();
  EXPECT_EQ(baseline->hooks, platformHoldings().hooks);
  EXPECT_EQ(baseline->handlers, platformHoldings().exceptionHandlers);
  EXPECT_EQ(baseline->subclasses, platformHoldings().subclasses);
  EXPECT_EQ(nullptr, runningBridge.load());
  EXPECT_EQ(desktop->dialogFont(), reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
  EXPECT_FALSE(fontInfo(uiFont));
}

INSTANTIATE_TEST_SUITE_P(Both, BridgeLifecycleTest,
                         ::testing::Values(Operation{"Reset", resetBridge, &Row::reset},
                                           Operation{"Teardown", teardownBridge, &Row::teardown}),
                         [](const ::testing::TestParamInfo<Operation>& test) { return std::string(test.param.name); });

}  // namespace
