// The track bars and the command button as the user works them: Shift+drags that the script blocks or
// arms as world copies, edits reported after the repaint, button 40800, and windows that go away.
#include <hostctl/host_windows.h>
#include <win32_control.h>
#include <win32_desktop.h>

#include "observation_testing.h"

namespace {

constexpr int shiftPressEvent = 7;
constexpr int armedPressEvent = 8;
constexpr int worldCompletionEvent = 9;
constexpr int trackEditEvent = 10;

class TrackBarObservationTest : public ObservationTest {
 public:
  HWND trackBar() const { return ui.trackBars[0]; }
  POINT onTrackBar(int x = 100) const { return screenPoint(trackBar(), x, 20); }

 protected:
  // The script's answer to the Shift+press.
  void answerShiftPress(bool block, bool arm) {
    answer = [this, block, arm](int code) {
      if (code != shiftPressEvent) return;
      if (block) set(L"CopyBlocked", boolean(true));
      if (arm) set(L"WorldArmed", boolean(true));
    };
  }
  void shiftPress(POINT point) {
    holdKey(VK_SHIFT);
    press(point);
    dropKey(VK_SHIFT);
  }
};

using InitialSubclassing = BindingTest;

// The binding subclasses the parent of every command button 40800 once, however many such buttons it holds.
TEST_F(InitialSubclassing, CountsEachParentOfCommandButtonsOnce) {
  const auto commandButtonIn = [this](HWND parent) {
    SetWindowLongPtrW(desktop->control(parent, L"Button"), GWLP_ID, hostctl::commandButtonId);
  };
  commandButtonIn(ui.commandPanel);
  commandButtonIn(desktop->panel(ui.main));
  start();
  EXPECT_EQ(2, integerProperty(L"ButtonParents"));
}

TEST_F(TrackBarObservationTest, AnArmedShiftDragCompletesOnceUncancelled) {
  const DispatchMessages dispatch;
  answerShiftPress(false, true);
  shiftPress(onTrackBar(100));
  EXPECT_EQ((std::vector<int>{shiftPressEvent, armedPressEvent}), events);
  EXPECT_EQ(trackBar(), GetCapture()) << "the track bar saw the press";
  moveTo(onTrackBar(150));
  release(onTrackBar(200));

  // The release's own capture change is no cancel; the release is an edit reported after the repaint.
  EXPECT_EQ((std::vector<int>{shiftPressEvent, armedPressEvent, worldCompletionEvent, trackEditEvent}), events);
  EXPECT_FALSE(booleanProperty(L"WorldCanceled"));
  EXPECT_FALSE(booleanProperty(L"WorldArmed"));
  EXPECT_EQ(1, hostctl::trackBarActivity(trackBar()).presses);
  const std::vector<std::pair<WPARAM, LPARAM>> notifications{{2, 0}, {4, 0}};
  EXPECT_EQ(notifications, dispatch.received()) << "the world completion and the track edit, each with lParam 0";
}

struct CancelCase {
  const char* name;
  std::function<void(TrackBarObservationTest&)> beforeRelease;
};

class WorldCancelTest : public TrackBarObservationTest, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(WorldCancelTest, CancelsTheWorldCopy) {
  answerShiftPress(false, true);
  shiftPress(onTrackBar());
  GetParam().beforeRelease(*this);
  release(onTrackBar());
  EXPECT_EQ(1, std::count(events.begin(), events.end(), worldCompletionEvent));
  EXPECT_TRUE(booleanProperty(L"WorldCanceled"));
}

TEST_F(TrackBarObservationTest, AKeyOtherThanEscapeCancelsNothing) {
  answerShiftPress(false, true);
  shiftPress(onTrackBar());
  key('A');
  release(onTrackBar());
  EXPECT_EQ(1, std::count(events.begin(), events.end(), worldCompletionEvent));
  EXPECT_FALSE(booleanProperty(L"WorldCanceled"));
}

// A cancel belongs to its own world copy: the same track bar's copy after an uncancelled one is cancelled,
// and a copy the script then arms itself completes uncancelled.
TEST_P(WorldCancelTest, CancelsOnlyItsOwnCopy) {
  answerShiftPress(false, true);
  shiftPress(onTrackBar(60));
  release(onTrackBar(60));
  ASSERT_FALSE(booleanProperty(L"WorldCanceled"));
  shiftPress(onTrackBar(200));  // far from the first press: no double click
  GetParam().beforeRelease(*this);
  release(onTrackBar(200));
  EXPECT_TRUE(booleanProperty(L"WorldCanceled"));

  events.clear();
  set(L"WorldArmed", boolean(true));
  press(centreOf(ui.viewports[0]));
  release(centreOf(ui.viewports[0]));
  EXPECT_EQ(1, std::count(events.begin(), events.end(), worldCompletionEvent));
  EXPECT_FALSE(booleanProperty(L"WorldCanceled"));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, WorldCancelTest,
    ::testing::Values(CancelCase{"EscapeAnywhere", [](TrackBarObservationTest& test) { test.key(VK_ESCAPE); }},
                      CancelCase{"CaptureTakenByAnotherWindow",
                                 [](TrackBarObservationTest& test) { SetCapture(test.hostUi().viewports[0]); }},
                      CancelCase{"CancelMode",
                                 [](TrackBarObservationTest& test) {
                                   SendMessageW(test.trackBar(), WM_CANCELMODE, 0, 0);
                                 }}),
    [](const ::testing::TestParamInfo<CancelCase>& test) { return std::string(test.param.name); });

// Keys that cancel no world copy the hook watches: only a press of Escape does, not the release of an
// Escape held from before the Shift+press, nor Escape with Alt held (a system key).
struct WatchedEnding {
  const char* name;
  std::function<void(TrackBarObservationTest&)> beforePress;
  std::function<void(TrackBarObservationTest&)> beforeRelease;
};

class WatchedWorldCopyTest : public TrackBarObservationTest, public ::testing::WithParamInterface<WatchedEnding> {};

TEST_P(WatchedWorldCopyTest, CompletesUncancelled) {
  answerShiftPress(false, true);
  GetParam().beforePress(*this);
  shiftPress(onTrackBar());
  GetParam().beforeRelease(*this);
  release(onTrackBar());
  EXPECT_EQ((std::vector<int>{shiftPressEvent, armedPressEvent, worldCompletionEvent, trackEditEvent}), events);
  EXPECT_FALSE(booleanProperty(L"WorldCanceled"));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, WatchedWorldCopyTest,
    ::testing::Values(WatchedEnding{"EscapeHeldFromBeforeThePressLetGo",
                                    [](TrackBarObservationTest& test) { test.holdKey(VK_ESCAPE); },
                                    [](TrackBarObservationTest& test) { test.dropKey(VK_ESCAPE); }},
                      WatchedEnding{"AltEscape", [](TrackBarObservationTest&) {},
                                    [](TrackBarObservationTest& test) {
                                      test.holdKey(VK_MENU);
                                      test.key(VK_ESCAPE);
                                      test.dropKey(VK_MENU);
                                    }}),
    [](const ::testing::TestParamInfo<WatchedEnding>& test) { return std::string(test.param.name); });

// The script takes the hook's watch away in event 8 (WorldArmed cleared): the armed track bar then
// completes the world copy at its own release, cancelled only by what it saw itself before. The capture
// change that its release causes is no cancel.
struct UnwatchedEnding {
  const char* name;
  std::function<void(TrackBarObservationTest&)> beforeRelease;
  bool canceled;
};

class UnwatchedWorldCopyTest : public TrackBarObservationTest, public ::testing::WithParamInterface<UnwatchedEnding> {};

TEST_P(UnwatchedWorldCopyTest, TheTrackBarCompletesItAtItsRelease) {
  answer = [this](int code) {
    if (code == shiftPressEvent) set(L"WorldArmed", boolean(true));
    if (code == armedPressEvent) set(L"WorldArmed", boolean(false));
  };
  shiftPress(onTrackBar());
  GetParam().beforeRelease(*this);
  release(onTrackBar());
  EXPECT_EQ((std::vector<int>{shiftPressEvent, armedPressEvent, worldCompletionEvent, trackEditEvent}), events);
  EXPECT_EQ(GetParam().canceled, booleanProperty(L"WorldCanceled"));
}

// The track bar's own release of one unwatched copy leaves nothing behind: a cancel mode in the next copy
// on the same track bar cancels it.
TEST_F(TrackBarObservationTest, AnUnwatchedCopyAfterAnotherSeesItsOwnCancel) {
  answer = [this](int code) {
    if (code == shiftPressEvent) set(L"WorldArmed", boolean(true));
    if (code == armedPressEvent) set(L"WorldArmed", boolean(false));
  };
  shiftPress(onTrackBar(60));
  release(onTrackBar(60));
  ASSERT_FALSE(booleanProperty(L"WorldCanceled"));
  shiftPress(onTrackBar(200));  // far from the first press: no double click
  SendMessageW(trackBar(), WM_CANCELMODE, 0, 0);
  release(onTrackBar(200));
  EXPECT_TRUE(booleanProperty(L"WorldCanceled"));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, UnwatchedWorldCopyTest,
    ::testing::Values(UnwatchedEnding{"ReleaseAlone", [](TrackBarObservationTest&) {}, false},
                      UnwatchedEnding{"EscapeOnTheTrackBar",
                                      [](TrackBarObservationTest& test) {
                                        SetFocus(test.trackBar());
                                        test.key(VK_ESCAPE);
                                      },
                                      true},
                      UnwatchedEnding{"EscapeStillHeldOnTheTrackBar",
                                      [](TrackBarObservationTest& test) {
                                        SetFocus(test.trackBar());
                                        test.holdKey(VK_ESCAPE);  // its press alone; the desktop reset lets go
                                      },
                                      true},
                      UnwatchedEnding{"CancelModeOnTheTrackBar",
                                      [](TrackBarObservationTest& test) {
                                        SendMessageW(test.trackBar(), WM_CANCELMODE, 0, 0);
                                      },
                                      true}),
    [](const ::testing::TestParamInfo<UnwatchedEnding>& test) { return std::string(test.param.name); });

// CopyBlocked and WorldArmed left set (by an earlier press, or by the script at any time) do not decide
// a Shift+press: the script answers each one afresh, and this script neither blocks nor arms. The presses
// lie apart, so that the second is no double-click.
TEST_F(TrackBarObservationTest, EachShiftPressStartsNeitherBlockedNorArmed) {
  const struct {
    const MCHAR* leftSet;
    int x;
  } presses[] = {{L"CopyBlocked", 60}, {L"WorldArmed", 200}};
  for (const auto& press : presses) {
    SCOPED_TRACE(testing::Message() << press.leftSet);
    events.clear();
    const int pressesBefore = hostctl::trackBarActivity(trackBar()).presses;
    set(press.leftSet, boolean(true));
    shiftPress(onTrackBar(press.x));
    releaseHere();
    EXPECT_EQ((std::vector<int>{shiftPressEvent, trackEditEvent}), events) << "the release is only an edit";
    EXPECT_EQ(pressesBefore + 1, hostctl::trackBarActivity(trackBar()).presses);
    EXPECT_FALSE(booleanProperty(L"WorldArmed"));
  }
}

// An Escape seen while the script had armed the world copy outside any press belongs to that copy: a
// Shift+press that arms a new one starts it uncancelled.
TEST_F(TrackBarObservationTest, AShiftPressForgetsAnEarlierCancel) {
  set(L"WorldArmed", boolean(true));
  key(VK_ESCAPE);
  answerShiftPress(false, true);
  shiftPress(onTrackBar());
  releaseHere();
  EXPECT_EQ((std::vector<int>{shiftPressEvent, armedPressEvent, worldCompletionEvent, trackEditEvent}), events);
  EXPECT_FALSE(booleanProperty(L"WorldCanceled"));
}

TEST_F(TrackBarObservationTest, ABlockedPressNeverReachesTheTrackBar) {
  answerShiftPress(true, false);
  shiftPress(onTrackBar());
  EXPECT_EQ(std::vector<int>{shiftPressEvent}, events);
  EXPECT_EQ(0, hostctl::trackBarActivity(trackBar()).presses);
  EXPECT_EQ(nullptr, GetCapture());
  release(centreOf(ui.viewports[0]));
  EXPECT_EQ(std::vector<int>{shiftPressEvent}, events) << "not armed: the release completes nothing";
  holdKey(VK_SHIFT);
  EXPECT_EQ(0, SendMessageW(trackBar(), WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(100, 20)))
      << "a blocked press answers 0";
  dropKey(VK_SHIFT);
}

TEST_F(TrackBarObservationTest, ABlockedPressWithWorldArmedCompletesAtAReleaseElsewhere) {
  answerShiftPress(true, true);
  shiftPress(onTrackBar());
  release(centreOf(ui.viewports[0]));
  EXPECT_EQ((std::vector<int>{shiftPressEvent, worldCompletionEvent}), events);
  EXPECT_FALSE(booleanProperty(L"WorldCanceled"));
}

TEST_F(TrackBarObservationTest, APlainClickIsOnlyAnEdit) {
  answerShiftPress(false, true);
  press(onTrackBar());
  release(onTrackBar());
  EXPECT_EQ(std::vector<int>{trackEditEvent}, events);
}

// Posted messages are retrieved before input: taking only input out of the queue leaves a posted
// notification waiting, as it waits while the user's input comes faster than the loop.
void pumpInputOnly() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE | PM_QS_INPUT)) DispatchMessageW(&message);
}

TEST_F(TrackBarObservationTest, AShiftPressWhileACompletionIsStillPostedIsProcessedUnobserved) {
  answerShiftPress(false, true);
  shiftPress(onTrackBar());
  win32ctl::mouseUp(win32ctl::MouseButton::Left, onTrackBar());
  pumpInputOnly();
  ASSERT_EQ((std::vector<int>{shiftPressEvent, armedPressEvent}), events) << "the completion is still posted";

  win32ctl::keyDown(VK_SHIFT);
  win32ctl::mouseDown(win32ctl::MouseButton::Left, onTrackBar(300));
  win32ctl::mouseUp(win32ctl::MouseButton::Left, onTrackBar(300));
  win32ctl::keyUp(VK_SHIFT);
  pumpInputOnly();
  EXPECT_EQ(2, hostctl::trackBarActivity(trackBar()).presses) << "processed by the track bar";
  win32ctl::pumpMessages();
  EXPECT_EQ((std::vector<int>{shiftPressEvent, armedPressEvent, worldCompletionEvent, trackEditEvent}), events)
      << "no event 7 for the second press, and no track bar stayed armed for it";
}

// Another window takes the capture and the release lands there: the world copy ends for the track bar too.
TEST_F(TrackBarObservationTest, AWorldCopyEndedElsewhereLeavesNoTrackBarArmed) {
  answerShiftPress(false, true);
  shiftPress(onTrackBar());
  SetCapture(ui.viewports[0]);
  release(centreOf(ui.viewports[0]));
  EXPECT_EQ((std::vector<int>{shiftPressEvent, armedPressEvent, worldCompletionEvent}), events);
  EXPECT_TRUE(booleanProperty(L"WorldCanceled"));

  events.clear();
  press(onTrackBar());
  release(onTrackBar());
  EXPECT_EQ(std::vector<int>{trackEditEvent}, events) << "a plain click later is only an edit";
}

TEST_F(TrackBarObservationTest, AFailedWorldCompletionPostIsReportedAndEndsTheWorldCopy) {
  answerShiftPress(false, true);
  shiftPress(onTrackBar());
  win32ctl::failNext(win32ctl::Fault::PostMessage, 1);
  release(onTrackBar());
  EXPECT_EQ(textProperty(L"PickError"), L"C++ world copy observation failed");
  EXPECT_TRUE(logHas(log, "C++ world copy observation failed msg=514"));
  EXPECT_FALSE(booleanProperty(L"WorldArmed"));
  EXPECT_EQ((std::vector<int>{shiftPressEvent, armedPressEvent, 6, trackEditEvent}), events)
      << "the error notification, and no completion";

  events.clear();
  shiftPress(onTrackBar(300));  // away from the first click, which would make it a double click
  release(onTrackBar(300));
  EXPECT_EQ((std::vector<int>{shiftPressEvent, armedPressEvent, worldCompletionEvent, trackEditEvent}), events)
      << "nothing stayed posted: the next Shift+press is offered and completes";
}

// The track bar's own processing of the release fails (the script disarmed the hook's watch in event 8, so
// the release is the track bar's to complete): the failure stays inside, and the world copy still ends.
TEST_F(TrackBarObservationTest, AReleaseWhoseProcessingFailsStillEndsTheWorldCopy) {
  const FailingProcessing failing(trackBar(), WM_LBUTTONUP);
  start();  // the bridge subclasses the track bar again, after the failing procedure
  answer = [this](int code) {
    if (code == shiftPressEvent) set(L"WorldArmed", boolean(true));
    if (code == armedPressEvent) set(L"WorldArmed", boolean(false));
  };
  shiftPress(onTrackBar());
  release(onTrackBar());
  EXPECT_EQ(textProperty(L"PickError"), L"C++ window observation failed");
  EXPECT_EQ((std::vector<int>{shiftPressEvent, armedPressEvent, 6, worldCompletionEvent, trackEditEvent}), events);

  events.clear();
  press(onTrackBar(300));
  release(onTrackBar(300));
  EXPECT_EQ((std::vector<int>{6, trackEditEvent}), events) << "no track bar stayed armed: no second completion";
}

// A message that the observation only passes on, and whose processing fails, answers 0.
TEST_F(TrackBarObservationTest, AMessageWhoseProcessingFailsAnswersZero) {
  constexpr UINT toolMessage = WM_APP + 7;
  const FailingProcessing failing(trackBar(), toolMessage);
  start();  // the bridge subclasses the track bar again, after the failing procedure
  EXPECT_EQ(0, SendMessageW(trackBar(), toolMessage, 0, 0));
  EXPECT_EQ(textProperty(L"PickError"), L"C++ window observation failed");
}

TEST_F(TrackBarObservationTest, DeleteAndBackspaceEditTheFocusedTrackBar) {
  SetFocus(trackBar());
  key('A');
  EXPECT_TRUE(events.empty());
  key(VK_DELETE);
  EXPECT_EQ(std::vector<int>{trackEditEvent}, events);
  key(VK_BACK);
  EXPECT_EQ((std::vector<int>{trackEditEvent, trackEditEvent}), events);
  holdKey(VK_DELETE);
  EXPECT_EQ(2u, events.size()) << "the release of the key edits, not its press";
  dropKey(VK_DELETE);
  EXPECT_EQ(3u, events.size());
  InvalidateRect(trackBar(), nullptr, FALSE);
  UpdateWindow(trackBar());
  win32ctl::pumpMessages();
  EXPECT_EQ(3u, events.size()) << "a repaint without an edit reports nothing";
}

// Both track bars repaint before the dispatch window runs: their reports make one notification.
TEST_F(TrackBarObservationTest, RefreshedTrackBarsReportOnceUntilTheDispatchWindowHandledIt) {
  call(L"RefreshTrackBars");
  for (HWND bar : ui.trackBars) UpdateWindow(bar);
  EXPECT_EQ(1, hostctl::trackBarActivity(ui.trackBars[1]).paints);
  win32ctl::pumpMessages();
  EXPECT_EQ(std::vector<int>{trackEditEvent}, events);

  call(L"RefreshTrackBars");
  for (HWND bar : ui.trackBars) UpdateWindow(bar);
  win32ctl::pumpMessages();
  EXPECT_EQ((std::vector<int>{trackEditEvent, trackEditEvent}), events) << "handled: the next report posts again";
}

TEST_F(TrackBarObservationTest, AFailedTrackEditPostIsReportedAndTheNextEditPostsAgain) {
  press(onTrackBar());
  win32ctl::failNext(win32ctl::Fault::PostMessage, 1);
  release(onTrackBar());
  EXPECT_EQ(textProperty(L"PickError"), L"Native track edit post failed");
  EXPECT_TRUE(logHas(log, "Native track edit post failed msg=15"));
  EXPECT_EQ(std::vector<int>{6}, events) << "the error notification";

  press(onTrackBar());
  release(onTrackBar());
  EXPECT_EQ((std::vector<int>{6, trackEditEvent}), events);
}

TEST_F(TrackBarObservationTest, OnlyTheCommandOfButton40800Counts) {
  press(centreOf(ui.commandButton));
  release(centreOf(ui.commandButton));
  EXPECT_EQ(std::vector<int>{4}, events);

  const HWND lookAlike = CreateWindowExW(0, L"Button", L"", WS_CHILD, 0, 0, 10, 10, ui.commandPanel,
                                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(40801)), nullptr, nullptr);
  SendMessageW(ui.commandPanel, WM_COMMAND, 40800, reinterpret_cast<LPARAM>(lookAlike));
  SendMessageW(ui.commandPanel, WM_COMMAND, MAKEWPARAM(40800, BN_DOUBLECLICKED),
               reinterpret_cast<LPARAM>(ui.commandButton));
  SendMessageW(ui.commandPanel, WM_COMMAND, 40800, 0);
  EXPECT_EQ(std::vector<int>{4}, events);
  DestroyWindow(lookAlike);
}

TEST_F(TrackBarObservationTest, ADestroyedTrackBarIsForgotten) {
  DestroyWindow(ui.trackBars[1]);
  call(L"RefreshTrackBars");
  win32ctl::pumpMessages();
  EXPECT_EQ(std::vector<int>{trackEditEvent}, events);
  EXPECT_EQ(2, integerProperty(L"TrackBars")) << "the count is what binding found";
  dispose();
  start();
  EXPECT_EQ(1, integerProperty(L"TrackBars"));
}

// The records of the windows tracked after a track bar do not move its own, which its messages find.
TEST_F(TrackBarObservationTest, TrackBarsTrackedFirstAndLastAnswerAfterManyWereTrackedBetween) {
  std::vector<HWND> later;
  for (int index = 0; index < 40; ++index) {
    later.push_back(desktop->window(ui.main, hostctl::trackBarClass));
    MoveWindow(later.back(), 0, 700, 800, 40, TRUE);
  }
  dispose();
  start();
  ASSERT_EQ(42, integerProperty(L"TrackBars"));
  answerShiftPress(false, true);
  shiftPress(onTrackBar());
  release(onTrackBar());
  const std::vector<int> armedDrag{shiftPressEvent, armedPressEvent, worldCompletionEvent, trackEditEvent};
  EXPECT_EQ(armedDrag, events);
  events.clear();
  ShowWindow(trackBar(), SW_HIDE);
  for (HWND other : later) ShowWindow(other, other == later.back() ? SW_SHOW : SW_HIDE);
  shiftPress(screenPoint(later.back(), 100, 20));
  release(screenPoint(later.back(), 100, 20));
  EXPECT_EQ(armedDrag, events);
}

// The script closes the track bar inside its own Shift+press event: its record goes while the press is
// still being processed, which then goes on without it.
TEST_F(TrackBarObservationTest, ATrackBarClosedInsideItsShiftPressEventIsForgottenAtOnce) {
  answer = [this](int code) {
    if (code != shiftPressEvent) return;
    set(L"WorldArmed", boolean(true));
    DestroyWindow(trackBar());
  };
  shiftPress(onTrackBar());
  EXPECT_EQ(std::vector<int>{shiftPressEvent}, events) << "no armed press: the record is gone";
  EXPECT_FALSE(IsWindow(trackBar()));
  dispose();
  start();
  EXPECT_EQ(1, integerProperty(L"TrackBars"));
}

// The script pumps messages inside event 8: the queued release is processed within it, on the same
// track bar, while the outer call still runs.
TEST_F(TrackBarObservationTest, AReleaseProcessedInsideTheArmedPressEventCompletesOnce) {
  answer = [this](int code) {
    if (code == shiftPressEvent) set(L"WorldArmed", boolean(true));
    if (code == armedPressEvent) win32ctl::pumpMessages();
  };
  holdKey(VK_SHIFT);
  win32ctl::mouseDown(win32ctl::MouseButton::Left, onTrackBar());
  win32ctl::mouseUp(win32ctl::MouseButton::Left, onTrackBar());
  win32ctl::pumpMessages();
  dropKey(VK_SHIFT);
  EXPECT_EQ((std::vector<int>{shiftPressEvent, armedPressEvent, worldCompletionEvent, trackEditEvent}), events);
  EXPECT_FALSE(booleanProperty(L"WorldCanceled"));
  EXPECT_EQ(nullptr, GetCapture());
}

// The script runs a drag loop of its own inside event 7 that takes only mouse input: the queued release
// ends the world copy there, and its completion stays posted until the loop returns. The track bar is not
// armed for that ended copy, so a later plain click on it is only an edit.
TEST_F(TrackBarObservationTest, AWorldCopyReleasedInsideItsShiftPressEventLeavesTheTrackBarUnarmed) {
  answer = [this](int code) {
    if (code != shiftPressEvent) return;
    set(L"WorldArmed", boolean(true));
    MSG message;
    while (PeekMessageW(&message, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) DispatchMessageW(&message);
  };
  holdKey(VK_SHIFT);
  win32ctl::mouseDown(win32ctl::MouseButton::Left, onTrackBar());
  win32ctl::mouseUp(win32ctl::MouseButton::Left, onTrackBar());
  win32ctl::pumpMessages();
  dropKey(VK_SHIFT);
  EXPECT_EQ((std::vector<int>{shiftPressEvent, worldCompletionEvent, trackEditEvent}), events)
      << "no armed-press event for a copy that has ended";

  events.clear();
  press(onTrackBar(300));
  release(onTrackBar(300));
  EXPECT_EQ(std::vector<int>{trackEditEvent}, events) << "no second world copy";
}

// The host's own processing of the message disposes the bridge (a handler of the host runs the script
// that does): the event that would follow that processing is not raised.
TEST_F(TrackBarObservationTest, DisposingWhileTheTrackBarProcessesTheShiftPressRaisesNoArmedPressEvent) {
  const ProcessingAction disposing(trackBar(), WM_LBUTTONDOWN, [this] { dispose(); });
  start();  // the bridge subclasses the track bar again, after the disposing procedure
  answerShiftPress(false, true);
  shiftPress(onTrackBar());
  EXPECT_EQ(std::vector<int>{shiftPressEvent}, events);
  EXPECT_EQ(1, hostctl::trackBarActivity(trackBar()).presses);
}

TEST_F(TrackBarObservationTest, DisposingWhileTheButtonsCommandIsProcessedRaisesNoCommandEvent) {
  const ProcessingAction disposing(ui.commandPanel, WM_COMMAND, [this] { dispose(); });
  start();
  press(centreOf(ui.commandButton));
  release(centreOf(ui.commandButton));
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(0, clientCount());
}

TEST_F(TrackBarObservationTest, DisposingInsideTheShiftPressEventEndsTheObservation) {
  answer = [this](int code) {
    if (code == shiftPressEvent) {
      set(L"WorldArmed", boolean(true));
      dispose();
    }
  };
  shiftPress(onTrackBar());
  release(onTrackBar());
  EXPECT_EQ(std::vector<int>{shiftPressEvent}, events);
  EXPECT_EQ(1, hostctl::trackBarActivity(trackBar()).presses) << "processed by the track bar alone";
}

}  // namespace
