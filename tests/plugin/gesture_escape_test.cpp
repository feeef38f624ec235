// The gesture escape: a left press in a viewport holds off the host's Escape interruption of script
// until the drag ends, driven by mouse and keyboard input through the thread's message loop.
#include <hostctl/scene.h>
#include <hostctl/host_ui.h>
#include <hostctl/script_function.h>
#include <hostctl/script_globals.h>
#include <win32_control.h>
#include <win32_input.h>
#include <win32_desktop.h>

#include "binding_testing.h"

namespace {

using win32ctl::MouseButton;

POINT centreOf(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

class GestureEscapeTest : public BindingTest {
 protected:
  void SetUp() override {
    BindingTest::SetUp();
    recordScriptEvents(*roots, events, [this](int code) {
      if (code == 1 && armComOnPress) set(L"COMArmed", boolean(true));
    });
    start();
  }

  // Nodes with the plug-in's controller go while the plug-in is still loaded.
  void TearDown() override {
    hostctl::setSelection({});
    for (INode* node : legacyNodes) hostctl::deleteNode(node);
    BindingTest::TearDown();
  }

  void pressIn(HWND window) {
    win32ctl::mouseDown(MouseButton::Left, centreOf(window));
    win32ctl::pumpMessages();
  }
  void releaseIn(HWND window) {
    win32ctl::mouseUp(MouseButton::Left, centreOf(window));
    win32ctl::pumpMessages();
  }
  // Whether a press in a viewport holds Escape off; the drag is ended again afterwards. Each press goes
  // to the next viewport, so that no two make a double click.
  bool pressHoldsEscapeOff() {
    HWND viewport = ui.viewports[nextViewport++ % ui.viewports.size()];
    pressIn(viewport);
    const bool heldOff = escape_enabled == 0;
    releaseIn(viewport);
    EXPECT_EQ(1, escape_enabled) << "the release ends the escape";
    return heldOff;
  }

  size_t nextViewport = 0;

 public:
  using BindingTest::dispose;
  using BindingTest::start;

  // A node whose transform controller is the plug-in's, made by the host from the registered class.
  INode* legacyInputNode() {
    auto* controller = static_cast<Control*>(CreateInstance(CTRL_MATRIX3_CLASS_ID, Class_ID(0x4CBC0514, 0x62AA3514)));
    legacyNodes.push_back(hostctl::createNode(L"legacy", nullptr, controller));
    return legacyNodes.back();
  }


 protected:
  std::vector<INode*> legacyNodes;
  // The script arms the COM observation when a viewport press asks (event 1).
  bool armComOnPress = false;
};

TEST_F(GestureEscapeTest, TheSelectionScanStartsOnlyForArmedComOrALegacyInputNode) {
  EXPECT_FALSE(pressHoldsEscapeOff());
  armComOnPress = true;
  EXPECT_TRUE(pressHoldsEscapeOff());
  armComOnPress = false;

  INode* plain = hostctl::createNode(L"plain");
  hostctl::setSelection({plain});
  EXPECT_FALSE(pressHoldsEscapeOff());
  hostctl::setSelection({plain, legacyInputNode()});
  EXPECT_TRUE(pressHoldsEscapeOff());

  pressIn(ui.trackBars[0]);
  EXPECT_EQ(1, escape_enabled) << "a press outside the viewports";
  releaseIn(ui.trackBars[0]);
}

// A press message that comes without the button down (another program posted it) starts nothing.
TEST_F(GestureEscapeTest, APressWithoutTheButtonDownNeverStarts) {
  armComOnPress = true;
  PostMessageW(ui.viewports[0], WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
  win32ctl::pumpMessages();
  EXPECT_EQ(1, escape_enabled);
  EXPECT_TRUE(booleanProperty(L"COMArmed")) << "the press was taken as one";
}

TEST_F(GestureEscapeTest, APressWithAltHeldNeverStarts) {
  armComOnPress = true;
  win32ctl::keyDown(VK_MENU);
  win32ctl::pumpMessages();
  EXPECT_FALSE(pressHoldsEscapeOff());
  win32ctl::keyUp(VK_MENU);
  win32ctl::pumpMessages();
}

TEST_F(GestureEscapeTest, WithBitSixCompatGestureAloneDecides) {
  hostctl::setSelection({legacyInputNode()});
  call(L"SetCompatMask", {integer(0x40)});
  EXPECT_FALSE(pressHoldsEscapeOff());
  set(L"CompatGesture", boolean(true));
  EXPECT_TRUE(pressHoldsEscapeOff());
  call(L"SetCompatMask", {integer(0)});
  EXPECT_FALSE(pressHoldsEscapeOff()) << "CompatMask 0 turns it off";
}

TEST_F(GestureEscapeTest, AFailedSubclassingLeavesTheEscapeInactiveAndReportsIt) {
  armComOnPress = true;
  win32ctl::failNext(win32ctl::Fault::SetSubclass, 1);
  pressIn(ui.viewports[0]);
  EXPECT_EQ(1, escape_enabled);
  EXPECT_EQ(L"C++ gesture escape subclass failed", textProperty(L"PickError"));
  EXPECT_EQ((std::vector<int>{1, 6}), events) << "the press event, then the error notification";
  releaseIn(ui.viewports[0]);
}

TEST_F(GestureEscapeTest, AFailedSelectionScanLeavesTheEscapeInactiveAndReportsIt) {
  hostctl::failSelectionQueries(true);
  pressIn(ui.viewports[0]);
  EXPECT_EQ(1, escape_enabled);
  EXPECT_EQ(L"C++ gesture escape selection scan failed", textProperty(L"PickError"));
  releaseIn(ui.viewports[0]);
  EXPECT_EQ((std::vector<int>{1, 6}), events) << "the press event, then the error notification";
}

// A press whose selection scan fails while an escape is in force ends that escape too: Escape checking
// comes back.
TEST_F(GestureEscapeTest, AFailedSelectionScanEndsTheEscapeInForce) {
  hostctl::setSelection({legacyInputNode()});
  pressIn(ui.viewports[0]);
  ASSERT_EQ(0, escape_enabled);
  // A press for a plain control in the viewport panel, which takes no capture from the drag's window.
  const HWND control = desktop->control(ui.viewPanel, L"Static");
  hostctl::failSelectionQueries(true);
  PostMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 1));  // the button is still down
  win32ctl::pumpMessages();
  hostctl::failSelectionQueries(false);
  EXPECT_EQ(L"C++ gesture escape selection scan failed", textProperty(L"PickError"));
  EXPECT_EQ(1, escape_enabled);
  releaseIn(ui.viewports[0]);
}

TEST_F(GestureEscapeTest, AReleaseDuringAScriptEventRestoresEscapeWhenTheEventReturns) {
  armComOnPress = true;
  pressIn(ui.viewports[0]);
  ASSERT_EQ(0, escape_enabled);
  int insideAfterRelease = -1;
  recordScriptEvents(*roots, events, [&](int code) {
    if (code != 6) return;
    releaseIn(ui.viewports[0]);  // the script pumps the loop while its event runs
    insideAfterRelease = escape_enabled;
  });
  call(L"Post");
  win32ctl::pumpMessages();
  EXPECT_EQ(0, insideAfterRelease);
  EXPECT_EQ(1, escape_enabled);
}

// The gesture window here is a plain window inside a viewport, which takes neither the capture nor the
// focus on a press: each way of ending below brings one ending message to it, and that one alone ends
// the escape.
struct GestureEnding {
  const char* name;
  std::function<void(HWND gesture, HWND other)> end;
};

class GestureEndTest : public GestureEscapeTest, public testing::WithParamInterface<GestureEnding> {};

TEST_P(GestureEndTest, EndsTheEscape) {
  const HWND gesture = desktop->window(ui.viewports[0], L"GestureTarget");
  call(L"SetCompatMask", {integer(0x40)});
  set(L"CompatGesture", boolean(true));
  pressIn(gesture);
  ASSERT_EQ(0, escape_enabled);

  // A drag step in the gesture window, and an ending message for another tracked window, end nothing.
  win32ctl::mouseMove(POINT{centreOf(gesture).x + 5, centreOf(gesture).y});
  SendMessageW(ui.trackBars[0], WM_CANCELMODE, 0, 0);
  win32ctl::pumpMessages();
  ASSERT_EQ(0, escape_enabled);

  GetParam().end(gesture, ui.viewports[1]);
  win32ctl::pumpMessages();
  EXPECT_EQ(1, escape_enabled);

  ReleaseCapture();
  win32ctl::mouseUp(MouseButton::Left, centreOf(ui.viewports[1]));
  win32ctl::mouseUp(MouseButton::Right, centreOf(ui.viewports[1]));
  win32ctl::pumpMessages();
}

INSTANTIATE_TEST_SUITE_P(
    Messages, GestureEndTest,
    testing::Values(
        GestureEnding{"LeftRelease", [](HWND gesture, HWND) { win32ctl::mouseUp(MouseButton::Left, centreOf(gesture)); }},
        GestureEnding{"RightPress",
                      [](HWND gesture, HWND) { win32ctl::mouseDown(MouseButton::Right, centreOf(gesture)); }},
        GestureEnding{"CaptureTakenAway",
                      [](HWND gesture, HWND other) {
                        SetCapture(gesture);
                        SetCapture(other);
                      }},
        GestureEnding{"CancelMode", [](HWND gesture, HWND) { SendMessageW(gesture, WM_CANCELMODE, 0, 0); }},
        GestureEnding{"FocusLost",
                      [](HWND gesture, HWND other) {
                        SetFocus(gesture);
                        SetFocus(other);
                      }},
        GestureEnding{"Escape",
                      [](HWND gesture, HWND) {
                        SetFocus(gesture);
                        win32ctl::keyPress(VK_ESCAPE);
                      }},
        GestureEnding{"Destroyed", [](HWND gesture, HWND) { DestroyWindow(gesture); }}),
    [](const testing::TestParamInfo<GestureEnding>& test) { return std::string(test.param.name); });

// Event 1 stops the bridge before the gesture stage runs: a stopped bridge starts no gesture escape, since
// nothing would end it.
struct StoppingAnswer {
  const char* name;
  std::function<void(GestureEscapeTest&)> answer;
};

class StoppedInThePressEventTest : public GestureEscapeTest, public testing::WithParamInterface<StoppingAnswer> {};

TEST_P(StoppedInThePressEventTest, LeavesEscapeCheckingOn) {
  hostctl::setSelection({legacyInputNode()});
  recordScriptEvents(*roots, events, [this](int code) {
    if (code == 1) GetParam().answer(*this);
  });
  pressIn(ui.viewports[0]);
  EXPECT_EQ(1, escape_enabled);
  releaseIn(ui.viewports[0]);
  EXPECT_EQ(1, escape_enabled);
  EXPECT_EQ(0, clientCount());
}

INSTANTIATE_TEST_SUITE_P(
    Answers, StoppedInThePressEventTest,
    testing::Values(StoppingAnswer{"Dispose", [](GestureEscapeTest& test) { test.dispose(); }},
                    StoppingAnswer{"FailedRebind",
                                   [](GestureEscapeTest& test) {
                                     win32ctl::failNext(win32ctl::Fault::SetHook, 1);
                                     scriptError([&] { test.start(); });
                                   }}),
    [](const testing::TestParamInfo<StoppingAnswer>& test) { return std::string(test.param.name); });

// The press is taken out of the queue by a script event that pumps messages: the event's frame holds Escape
// checking off at that moment, and the gesture escape still gives back what was in force outside it, and
// still holds Escape off once the event has returned.
TEST_F(GestureEscapeTest, APressTakenInsideAPumpingEventHoldsAndRestoresEscape) {
  armComOnPress = true;
  recordScriptEvents(*roots, events, [this](int code) {
    if (code == 1) set(L"COMArmed", boolean(true));
    if (code == 6) win32ctl::pumpMessages();
  });
  call(L"Post");
  win32ctl::mouseDown(MouseButton::Left, centreOf(ui.viewports[0]));
  win32ctl::pumpMessages();  // the notification comes first; its event takes the press
  EXPECT_EQ(0, escape_enabled) << "held off for the drag after the event returned";
  releaseIn(ui.viewports[0]);
  EXPECT_EQ(1, escape_enabled);

  call(L"Post");
  win32ctl::mouseDown(MouseButton::Left, centreOf(ui.viewports[1]));
  win32ctl::mouseUp(MouseButton::Left, centreOf(ui.viewports[1]));
  win32ctl::pumpMessages();  // the whole drag inside the event
  EXPECT_EQ(1, escape_enabled);
}

// A script that turned Escape checking on inside its event and then takes a viewport press has it held off
// for the rest of that event too.
TEST_F(GestureEscapeTest, APressTakenInsideAnEventHoldsEscapeOffForTheRestOfIt) {
  int afterThePress = -1;
  recordScriptEvents(*roots, events, [&](int code) {
    if (code == 1) set(L"COMArmed", boolean(true));
    if (code != 6) return;
    escape_enabled = 1;
    win32ctl::pumpMessages();
    afterThePress = escape_enabled;
  });
  call(L"Post");
  win32ctl::mouseDown(MouseButton::Left, centreOf(ui.viewports[2]));
  win32ctl::pumpMessages();
  EXPECT_EQ(0, afterThePress);
  releaseIn(ui.viewports[2]);
  EXPECT_EQ(1, escape_enabled);
}

// The same two script calls deep: the event that turned Escape checking on posts a notification and pumps,
// and the nested event's own pump takes the press. Closing, the nested call leaves Escape checking off for
// the outer script, and the release gives back what was in force outside both.
TEST_F(GestureEscapeTest, APressTakenTwoEventsDeepHoldsEscapeOffInEveryFrame) {
  int depth = 0;
  int afterTheNestedEvent = -1;
  recordScriptEvents(*roots, events, [&](int code) {
    if (code == 1) set(L"COMArmed", boolean(true));
    if (code != 6) return;
    if (depth++ == 0) {
      escape_enabled = 1;
      call(L"Post");
      win32ctl::mouseDown(MouseButton::Left, centreOf(ui.viewports[2]));
      win32ctl::pumpMessages();  // the notification comes first; its event takes the press
      afterTheNestedEvent = escape_enabled;
    } else {
      win32ctl::pumpMessages();
    }
    --depth;
  });
  call(L"Post");
  win32ctl::pumpMessages();
  EXPECT_EQ((std::vector<int>{6, 6, 1}), events);
  EXPECT_EQ(0, afterTheNestedEvent);
  EXPECT_EQ(0, escape_enabled) << "held off for the drag";
  releaseIn(ui.viewports[2]);
  EXPECT_EQ(1, escape_enabled);
}

// The drag ends while the controller's or the action report's script runs (it pumps messages): the escape
// is given back once that call has closed its frame, not before, so the frame cannot put back its 0.
struct ScriptCallWay {
  const char* name;
  const MCHAR* global;
  std::function<void(GestureEscapeTest&)> call;
};

class EndInsideScriptCallTest : public GestureEscapeTest, public testing::WithParamInterface<ScriptCallWay> {};

TEST_P(EndInsideScriptCallTest, RestoresEscapeAfterTheCall) {
  armComOnPress = true;
  int insideAfterRelease = -1;
  auto body = [this, &insideAfterRelease](Value**, int) -> Value* {
    releaseIn(ui.viewports[0]);
    insideAfterRelease = escape_enabled;
    return &ok;
  };
  hostctl::setGlobal(GetParam().global, keep(new hostctl::ScriptFunction(body)));
  pressIn(ui.viewports[0]);
  ASSERT_EQ(0, escape_enabled);
  GetParam().call(*this);
  EXPECT_EQ(0, insideAfterRelease);
  EXPECT_EQ(1, escape_enabled);
}

class PlainAction : public ActionItem {
 public:
  int GetId() override { return 40123; }
  BOOL ExecuteAction() override { return TRUE; }
};

INSTANTIATE_TEST_SUITE_P(
    Calls, EndInsideScriptCallTest,
    testing::Values(ScriptCallWay{"ControllerDispatch", L"velmolegacyinputdispatch",
                                  [](GestureEscapeTest& test) {
                                    test.legacyInputNode()->Move(0, Matrix3(1), {1, 0, 0});
                                  }},
                    ScriptCallWay{"ActionReport", L"velmolegacyactiondispatch",
                                  [](GestureEscapeTest&) { PlainAction().Execute(); }}),
    [](const testing::TestParamInfo<ScriptCallWay>& test) { return std::string(test.param.name); });

// The escape gives back the setting it found, also when the script had turned the interruption off itself.
TEST_F(GestureEscapeTest, TheEndGivesBackTheSettingThePressFound) {
  armComOnPress = true;
  escape_enabled = 0;
  pressIn(ui.viewports[3]);  // away from the viewport of the next press, so that it makes no double click
  EXPECT_EQ(0, escape_enabled);
  releaseIn(ui.viewports[3]);
  EXPECT_EQ(0, escape_enabled) << "the script's own setting, not the default";
  escape_enabled = 1;
  EXPECT_TRUE(pressHoldsEscapeOff());
}

// Ending a gesture escape that is not running gives nothing back: the script's own Escape setting stays.
TEST_F(GestureEscapeTest, EndingWithoutAGestureEscapeKeepsTheScriptsSetting) {
  escape_enabled = 0;
  hostctl::setGlobal(L"vlxrnativebridgedispatch", Integer::intern(5));  // every event fails
  call(L"Post");
  win32ctl::pumpMessages();
  EXPECT_EQ(L"C++ bridge HostScript event failed", textProperty(L"ShortcutError"));
  startClient(L"other");
  start();  // the default client again among others: the bridge reset
  dispose();
  disposeClient(L"other");  // the teardown
  EXPECT_EQ(0, escape_enabled);
  escape_enabled = 1;
}

}  // namespace
