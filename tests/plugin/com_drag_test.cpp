// Viewport drags as COM frames: the press asks the script to arm the observation, each drag step is a
// frame processed by the viewport (wrapped in a scene-redraw suspension unless CompatMask bit 2 is
// clear), and the drag's end is the COM completion, cancelled or not.
#include <hostctl/host_ui.h>
#include <hostctl/host_windows.h>
#include <win32_control.h>
#include <win32_desktop.h>

#include <algorithm>
#include <optional>

#include "observation_testing.h"

namespace {

using win32ctl::MouseButton;

constexpr int pressEvent = 1;
constexpr int frameEvent = 2;
constexpr int completionEvent = 3;

class ComDragTest : public ObservationTest {
 protected:
  void SetUp() override {
    ObservationTest::SetUp();
    armOnPress();
  }

  void armOnPress(std::function<void(int)> more = {}) {
    answer = [this, more](int code) {
      if (code == pressEvent) set(L"COMArmed", boolean(true));
      if (more) more(code);
    };
  }


 public:
  HWND viewport() const { return ui.viewports[0]; }
  POINT at(int x) const { return screenPoint(viewport(), x, 100); }

 protected:
  // A press in the viewport and `steps` moves with the button held.
  void pressAndMove(int steps) {
    press(at(10));
    for (int step = 1; step <= steps; ++step) moveTo(at(10 + step * 20));
  }
  size_t frames() const { return static_cast<size_t>(std::count(events.begin(), events.end(), frameEvent)); }
  void setMask(int mask) { call(L"SetCompatMask", {integer(mask)}); }
};

TEST_F(ComDragTest, AnArmedDragIsReportedFrameByFrameWithSceneRedrawHeldDuringEach) {
  const DispatchMessages dispatch;
  hostctl::setCurrentTime(25);
  pressAndMove(3);
  releaseHere();
  EXPECT_EQ((std::vector<std::pair<WPARAM, LPARAM>>{{3, 0}}), dispatch.received()) << "the COM completion, lParam 0";
  EXPECT_EQ((std::vector<int>{pressEvent, frameEvent, frameEvent, frameEvent, frameEvent, completionEvent}), events)
      << "three steps and the last frame at the release";
  EXPECT_FALSE(booleanProperty(L"COMCanceled"));
  EXPECT_FALSE(booleanProperty(L"COMArmed"));

  const std::vector<hostctl::ViewportDragStep> steps = hostctl::viewportDragSteps();
  ASSERT_EQ(3u, steps.size());
  for (const hostctl::ViewportDragStep& step : steps) {
    EXPECT_EQ(viewport(), step.viewport);
    EXPECT_TRUE(step.sceneRedrawDisabled);
  }
  EXPECT_EQ(0, hostctl::sceneRedrawDisableDepth());
  // Each wrapped frame redraws at the current time (bit 4), and so does the completion.
  EXPECT_EQ(std::vector<hostctl::ViewRedraw>(4, hostctl::ViewRedraw{25, REDRAW_INTERACTIVE, nullptr}),
            hostctl::viewRedraws());
}

// The viewport's subclassing fails at the press (for the gesture escape): nothing is left recorded of it,
// so the first drag step subclasses it and every step is a frame.
// The viewport's own processing of a step ends the drag (its script disarms the observation): that step
// reports no frame, and the drag reports none after it.
TEST_F(ComDragTest, AStepWhoseProcessingEndsTheDragReportsNoFrame) {
  const ProcessingAction disarming(viewport(), WM_MOUSEMOVE, [this] { set(L"COMArmed", boolean(false)); });
  pressAndMove(2);
  releaseHere();
  EXPECT_EQ(std::vector<int>{pressEvent}, events);
}

// Once the completion is posted the drag is over: a drag step that the viewport's own processing of the
// release sends it is no frame, and no second completion follows.
TEST_F(ComDragTest, AStepAfterThePostedCompletionIsNoFrame) {
  const ProcessingAction stepping(viewport(), WM_LBUTTONUP, [this] {
    SendMessageW(viewport(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(90, 100));
  });
  pressAndMove(1);
  releaseHere();
  EXPECT_EQ((std::vector<int>{pressEvent, frameEvent, frameEvent, completionEvent}), events)
      << "one step and the last frame at the release";
}

// A drag step posted to the thread rather than to a window has no window to follow.
TEST_F(ComDragTest, AThreadMessageDuringTheDragIsNoStep) {
  pressAndMove(1);
  PostThreadMessageW(GetCurrentThreadId(), WM_MOUSEMOVE, MK_LBUTTON, 0);
  win32ctl::pumpMessages();
  EXPECT_EQ(L"", textProperty(L"PickError"));
  releaseHere();
  EXPECT_EQ((std::vector<int>{pressEvent, frameEvent, frameEvent, completionEvent}), events);
}

// The views cannot be redrawn after a wrapped frame: the failure is reported, and the frame's suspension
// of scene redraw has ended.
TEST_F(ComDragTest, AFrameWhoseRedrawFailsIsReported) {
  pressAndMove(1);
  hostctl::failViewportQueries(true);
  moveTo(at(60));
  hostctl::failViewportQueries(false);
  EXPECT_EQ(L"C++ window observation failed", textProperty(L"PickError"));
  EXPECT_EQ(0, hostctl::sceneRedrawDisableDepth());
  releaseHere();
}

TEST_F(ComDragTest, AWindowWhoseSubclassingFailedIsSubclassedAtTheNextStep) {
  win32ctl::failNext(win32ctl::Fault::SetSubclass, 1);
  pressAndMove(2);
  releaseHere();
  EXPECT_EQ(3u, frames()) << "two steps and the release";
  EXPECT_EQ(2u, hostctl::viewportDragSteps().size());
}

TEST_F(ComDragTest, AnUnarmedPressRaisesOnlyThePressEvent) {
  answer = {};
  pressAndMove(2);
  releaseHere();
  EXPECT_EQ(std::vector<int>{pressEvent}, events);
  EXPECT_EQ(2u, hostctl::viewportDragSteps().size());
  EXPECT_FALSE(hostctl::viewportDragSteps()[0].sceneRedrawDisabled);
  EXPECT_TRUE(hostctl::viewRedraws().empty());
}

struct EndingCase {
  const char* name;
  std::function<void(ComDragTest&)> beforePress;  // may be empty
  std::function<void(ComDragTest&)> end;
  bool canceled;
  size_t frames;
};

class ComDragEndingTest : public ComDragTest, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(ComDragEndingTest, EndsTheDrag) {
  if (GetParam().beforePress) GetParam().beforePress(*this);
  pressAndMove(2);
  GetParam().end(*this);
  EXPECT_EQ(1, std::count(events.begin(), events.end(), completionEvent));
  EXPECT_EQ(completionEvent, events.back());
  EXPECT_EQ(GetParam().canceled, booleanProperty(L"COMCanceled"));
  EXPECT_EQ(GetParam().frames, frames());
  EXPECT_EQ(0, hostctl::sceneRedrawDisableDepth());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ComDragEndingTest,
    ::testing::Values(
        EndingCase{"Release", nullptr, [](ComDragTest& test) { test.releaseHere(); }, false, 3},
        EndingCase{"EscapeThenRelease",
                   nullptr,
                   [](ComDragTest& test) {
                     test.key(VK_ESCAPE);
                     test.moveTo(test.at(90));  // Escape does not end the drag: this is one more frame
                     test.releaseHere();
                   },
                   true, 3},
        EndingCase{"AnotherKeyThenRelease",
                   nullptr,
                   [](ComDragTest& test) {
                     test.key('A');
                     test.releaseHere();
                   },
                   false, 3},
        EndingCase{"RightPress",
                   nullptr,
                   [](ComDragTest& test) {
                     test.press(test.at(50), MouseButton::Right);
                     test.release(test.at(50), MouseButton::Right);
                     test.releaseHere();
                   },
                   true, 2},
        EndingCase{"EscapeHeldFromBeforeThePressLetGoThenRelease",
                   [](ComDragTest& test) { test.holdKey(VK_ESCAPE); },
                   [](ComDragTest& test) {
                     test.dropKey(VK_ESCAPE);  // only a press of Escape cancels
                     test.releaseHere();
                   },
                   false, 3},
        EndingCase{"AltEscapeThenRelease",
                   nullptr,
                   [](ComDragTest& test) {
                     test.holdKey(VK_MENU);
                     test.key(VK_ESCAPE);  // a system key, no cancel
                     test.dropKey(VK_MENU);
                     test.releaseHere();
                   },
                   false, 3},
        EndingCase{"MoveWithoutTheButton",
                   nullptr,
                   [](ComDragTest& test) {
                     PostMessageW(test.viewport(), WM_MOUSEMOVE, 0, MAKELPARAM(100, 100));
                     win32ctl::pumpMessages();
                   },
                   true, 2}),
    [](const ::testing::TestParamInfo<EndingCase>& test) { return std::string(test.param.name); });

TEST_F(ComDragTest, ACanceledDragLeavesTheNextUncanceled) {
  pressAndMove(1);
  key(VK_ESCAPE);
  releaseHere();
  ASSERT_TRUE(booleanProperty(L"COMCanceled"));
  events.clear();
  press(at(200));  // far from the first press: no double click
  moveTo(at(220));
  releaseHere();
  EXPECT_EQ((std::vector<int>{pressEvent, frameEvent, frameEvent, completionEvent}), events);
  EXPECT_FALSE(booleanProperty(L"COMCanceled"));
}

TEST_F(ComDragTest, UnwrappedFramesTouchNeitherSceneRedrawNorTheViews) {
  setMask(63 & ~0x04);
  pressAndMove(2);
  EXPECT_EQ(2u, frames());
  EXPECT_FALSE(hostctl::viewportDragSteps()[0].sceneRedrawDisabled);
  EXPECT_TRUE(hostctl::viewRedraws().empty());
  releaseHere();
  EXPECT_EQ(0, hostctl::sceneRedrawDisableDepth());
}

struct FrameRedrawCase {
  const char* name;
  int compatMask;
  bool disabledElsewhere;
  std::vector<hostctl::ViewRedraw> perFrame;
};

class ComFrameRedrawTest : public ComDragTest, public ::testing::WithParamInterface<FrameRedrawCase> {};

TEST_P(ComFrameRedrawTest, RedrawsAfterEachWrappedFrameAsBitsFourAndFiveSay) {
  const FrameRedrawCase& redraw = GetParam();
  hostctl::setCurrentTime(25);
  set(L"CompatTime", integer(40));
  setMask(redraw.compatMask);
  std::optional<RedrawSuspendedElsewhere> elsewhere;
  if (redraw.disabledElsewhere) elsewhere.emplace();
  pressAndMove(1);
  EXPECT_EQ(1u, frames());
  EXPECT_EQ(redraw.perFrame, hostctl::viewRedraws());
  EXPECT_EQ(redraw.disabledElsewhere ? 1 : 0, hostctl::sceneRedrawDisableDepth());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ComFrameRedrawTest,
    ::testing::Values(FrameRedrawCase{"BitFourAtTheCurrentTime", 0x14, false, {{25, REDRAW_INTERACTIVE, nullptr}}},
                      FrameRedrawCase{"BitFourWinsOverBitFive", 0x34, false, {{25, REDRAW_INTERACTIVE, nullptr}}},
                      FrameRedrawCase{"BitFourNotWhileDisabledElsewhere", 0x14, true, {}},
                      FrameRedrawCase{"BitFiveStandsInWhenBitFourCannot", 0x34, true,
                                      {{40, REDRAW_INTERACTIVE, nullptr}}},
                      FrameRedrawCase{"BitFiveAlone", 0x24, false, {{40, REDRAW_INTERACTIVE, nullptr}}},
                      FrameRedrawCase{"NeitherBit", 0x04, false, {}}),
    [](const ::testing::TestParamInfo<FrameRedrawCase>& test) { return std::string(test.param.name); });

TEST_F(ComDragTest, AFrameWhoseScriptClearsBitTwoStillResumesSceneRedraw) {
  armOnPress([this](int code) {
    if (code == frameEvent) call(L"SetCompatMask", {integer(0)});
  });
  pressAndMove(1);
  EXPECT_EQ(1u, frames());
  EXPECT_EQ(0, hostctl::sceneRedrawDisableDepth());
}

// The frame's script pumps messages and the next drag step is processed inside the frame: that step is
// the viewport's own, under the frame's suspension of scene redraw, and no frame of its own.
TEST_F(ComDragTest, ADragStepProcessedInsideAFrameIsNoFrameOfItsOwn) {
  bool pumped = false;
  armOnPress([this, &pumped](int code) {
    if (code != frameEvent || pumped) return;
    pumped = true;
    moveTo(at(60));
  });
  pressAndMove(1);
  EXPECT_EQ(1u, frames());
  const std::vector<hostctl::ViewportDragStep> steps = hostctl::viewportDragSteps();
  ASSERT_EQ(2u, steps.size());
  EXPECT_TRUE(steps[1].sceneRedrawDisabled);
  EXPECT_EQ(1u, hostctl::viewRedraws().size());
  EXPECT_EQ(0, hostctl::sceneRedrawDisableDepth());
}

// The completion's script arms the observation again and the user drags once more before the event
// returns (the script pumps messages): that drag is completed while the first completion still holds
// scene redraw, which both completions together suspend once and resume once.
TEST_F(ComDragTest, ADragCompletedInsideTheCompletionEventSuspendsSceneRedrawOnlyOnce) {
  bool again = true;
  armOnPress([this, &again](int code) {
    if (code != completionEvent || !again) return;
    again = false;
    moveTo(at(200));  // before arming: once armed, a move without the button would end the drag
    set(L"COMArmed", boolean(true));
    EXPECT_EQ(1, hostctl::sceneRedrawDisableDepth());
    drag(at(200), at(260), 2);
  });
  pressAndMove(1);
  releaseHere();
  EXPECT_EQ((std::vector<int>{pressEvent, frameEvent, frameEvent, completionEvent, frameEvent, frameEvent,
                              frameEvent, completionEvent}),
            events);
  EXPECT_EQ(0, hostctl::sceneRedrawDisableDepth());
}

// A frame event at the release whose script disposes the bridge: the drag has no completion, and nothing
// is posted or reported for it.
TEST_F(ComDragTest, AReleaseFrameThatDisposesTheBridgeLeavesNoCompletion) {
  bool disposeAtFrame = false;
  armOnPress([this, &disposeAtFrame](int code) {
    if (code == frameEvent && disposeAtFrame) dispose();
  });
  pressAndMove(1);
  disposeAtFrame = true;
  events.clear();
  releaseHere();
  EXPECT_EQ(std::vector<int>{frameEvent}, events) << "no completion and no error notification";
  EXPECT_FALSE(logHas(log, "COM")) << "nothing is reported";
  EXPECT_TRUE(win32ctl::queuedMessages().empty());
  EXPECT_EQ(0, hostctl::sceneRedrawDisableDepth());
}

TEST_F(ComDragTest, AFailedCompletionPostIsReportedAndEndsTheDrag) {
  pressAndMove(1);
  win32ctl::failNext(win32ctl::Fault::PostMessage, 1);
  releaseHere();
  EXPECT_EQ(0, hostctl::sceneRedrawDisableDepth());
  EXPECT_EQ(textProperty(L"PickError"), L"C++ COM observation failed");
  EXPECT_TRUE(logHas(log, "C++ COM observation failed msg=514"));
  EXPECT_EQ(6, events.back()) << "the error notification";
  EXPECT_FALSE(booleanProperty(L"COMArmed"));

  // The finished drag is not ended again, as cancelled, by the next move; the next drag is a new one.
  events.clear();
  moveTo(at(200));
  press(at(200));  // away from the first press, which would make it a double click
  moveTo(at(220));
  releaseHere();
  EXPECT_EQ((std::vector<int>{pressEvent, frameEvent, frameEvent, completionEvent}), events);
  EXPECT_FALSE(booleanProperty(L"COMCanceled"));
}

// The redraws after the completion's script event fail (the host's viewports are broken): the failure is
// reported from the dispatch window, never thrown into the message loop.
TEST_F(ComDragTest, AFailingRedrawAfterTheCompletionIsReported) {
  armOnPress([](int code) {
    if (code == completionEvent) hostctl::failViewportQueries(true);
  });
  pressAndMove(1);
  releaseHere();
  hostctl::failViewportQueries(false);
  EXPECT_EQ(0, hostctl::sceneRedrawDisableDepth());
  EXPECT_EQ(textProperty(L"PickError"), L"C++ COM observation failed");
  EXPECT_TRUE(logHas(log, "C++ COM observation failed msg=33601 wp=3"));
  EXPECT_EQ((std::vector<int>{pressEvent, frameEvent, frameEvent, completionEvent, 6}), events);
}

// A window inside a viewport whose own processing of drag steps and releases fails.
LRESULT CALLBACK failingDragProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_MOUSEMOVE && (wParam & MK_LBUTTON)) throw std::runtime_error("drag step failed");
  if (message == WM_LBUTTONUP) throw std::runtime_error("release failed");
  return DefWindowProcW(window, message, wParam, lParam);
}

class FailingOverlayTest : public ComDragTest {
 protected:
  void SetUp() override {
    ComDragTest::SetUp();
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = failingDragProcedure;
    windowClass.lpszClassName = L"FailingOverlay";
    ASSERT_NE(0, RegisterClassW(&windowClass));
    overlay = CreateWindowExW(0, L"FailingOverlay", L"", WS_CHILD | WS_VISIBLE, 0, 0, 400, 300, viewport(), nullptr,
                              nullptr, nullptr);
  }
  void TearDown() override {
    DestroyWindow(overlay);
    UnregisterClassW(L"FailingOverlay", nullptr);
    ComDragTest::TearDown();
  }

  HWND overlay = nullptr;
};

TEST_F(FailingOverlayTest, AFrameWhoseProcessingFailsIsReportedAndFinishes) {
  pressAndMove(1);
  EXPECT_EQ(0u, frames()) << "the failure came before the frame event";
  EXPECT_EQ(textProperty(L"PickError"), L"C++ COM frame failed");
  EXPECT_TRUE(logHas(log, "C++ COM frame failed msg=512 wp=1"));
  EXPECT_EQ(0, hostctl::sceneRedrawDisableDepth());
  EXPECT_EQ(1u, hostctl::viewRedraws().size()) << "the frame finished with its redraw";
  EXPECT_EQ(0, SendMessageW(overlay, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(60, 60))) << "a failed step answers 0";
}

// The overlay is tracked as the gesture window at the press; its own failure at the release is caught at
// the subclass procedure's boundary and never reaches the message loop.
TEST_F(FailingOverlayTest, AFailureOfATrackedWindowsOwnProcessingStaysInside) {
  press(at(10));
  ASSERT_EQ(0, escape_enabled) << "the gesture escape holds Escape off";
  releaseHere();
  EXPECT_EQ(textProperty(L"PickError"), L"C++ window observation failed");
  EXPECT_TRUE(logHas(log, "C++ window observation failed msg=514"));
  EXPECT_EQ(1, escape_enabled) << "the release still ended the gesture escape";
  EXPECT_EQ((std::vector<int>{pressEvent, frameEvent, completionEvent, 6}), events)
      << "the drag completed, then the error notification";
}

}  // namespace
