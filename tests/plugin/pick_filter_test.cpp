// The pick filter as the user meets it: presses in a viewport on locked nodes are taken away with their
// drag and release, except where the host's mode or the selection says otherwise.
#include <hostctl/heap_faults.h>
#include <hostctl/host_ui.h>
#include <hostctl/host_windows.h>
#include <hostctl/scene.h>
#include <win32_desktop.h>

#include <algorithm>
#include <optional>
#include <string>

#include "observation_testing.h"

namespace {

using win32ctl::MouseButton;

constexpr int viewportPressEvent = 1;

class PickFilterTest : public ObservationTest {
 protected:
  void SetUp() override {
    ObservationTest::SetUp();
    locked = hostctl::createNode(L"Locked");
    free = hostctl::createNode(L"Free");
    hostctl::placeNode(viewport(), locked, RECT{0, 0, 100, 100});
    hostctl::placeNode(viewport(), free, RECT{200, 0, 300, 100});
    const std::wstring handles = std::to_wstring(Animatable::GetHandleByAnim(locked));
    call(L"SetPickLocks", {text(L"tool"), text(handles.c_str())});
    releaseWatch.emplace(viewport(), WM_LBUTTONUP, [this] { ++releasesSeen; });
  }

  HWND viewport() const { return ui.viewports[0]; }
  POINT onLocked() const { return screenPoint(viewport(), 50, 50); }
  POINT onFree() const { return screenPoint(viewport(), 250, 50); }
  POINT onNothing() const { return screenPoint(viewport(), 150, 200); }

  // Whether a press (and a drag and release) at `point` was taken away from the host: the viewport
  // processed no drag step and no release, and the later hook stages never saw the press.
  bool swallowed(POINT point) {
    point.x += 10 * (pressCount++ % 3);  // away from the last press: no double click
    events.clear();
    const size_t stepsBefore = hostctl::viewportDragSteps().size();
    const int releasesBefore = releasesSeen;
    drag(point, POINT{point.x + 10, point.y + 10}, 2);
    const bool seen = hostctl::viewportDragSteps().size() > stepsBefore;
    EXPECT_EQ(seen, events == std::vector<int>{viewportPressEvent}) << "the drag steps and the press event agree: " << ::testing::PrintToString(events);
    EXPECT_EQ(seen, releasesSeen > releasesBefore) << "the release goes with its press";
    return !seen;
  }

  INode* locked = nullptr;
  INode* free = nullptr;
  int pressCount = 0;
  int releasesSeen = 0;  // left releases that reached the viewport
  std::optional<ProcessingAction> releaseWatch;
};

TEST_F(PickFilterTest, APressOnALockedNodeIsSwallowedWithItsDragAndRelease) {
  EXPECT_TRUE(swallowed(onLocked()));
  EXPECT_EQ(nullptr, GetCapture()) << "the viewport never saw the press";
  // The release ended the swallowing: even a drag step that comes without a press of its own (posted) is
  // the host's again.
  PostMessageW(viewport(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(60, 60));
  win32ctl::pumpMessages();
  EXPECT_EQ(1u, hostctl::viewportDragSteps().size());
  EXPECT_FALSE(swallowed(onFree())) << "the release ended the swallowing";
  EXPECT_FALSE(swallowed(onNothing()));
}

// Posted capture changes and cancel modes are retrieved like input: one during a swallowed drag ends it.
TEST_F(PickFilterTest, ARetrievedCaptureChangeOrCancelModeEndsTheSwallowedDrag) {
  for (UINT ending : {WM_CAPTURECHANGED, WM_CANCELMODE}) {
    press(onLocked());
    PostMessageW(viewport(), ending, 0, 0);
    win32ctl::pumpMessages();
    const size_t stepsBefore = hostctl::viewportDragSteps().size();
    moveTo(screenPoint(viewport(), 60, 60));
    EXPECT_GT(hostctl::viewportDragSteps().size(), stepsBefore) << ending << ": the next drag step is the host's";
    releaseHere();
  }
}

// While a press is swallowed only its drag and release are: a message that ends the swallowing reaches
// the viewport itself, and so does any other message, which leaves the swallowing as it is.
TEST_F(PickFilterTest, DuringASwallowedDragOnlyTheDragAndReleaseAreTaken) {
  const struct {
    const char* name;
    UINT message;
    WPARAM wParam;
    bool endsIt;
  } cases[] = {{"a move without the button", WM_MOUSEMOVE, 0, true},
               {"a capture change", WM_CAPTURECHANGED, 0, true},
               {"a cancel mode", WM_CANCELMODE, 0, true},
               {"a key", WM_KEYDOWN, 'A', false}};
  int offset = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    press(POINT{onLocked().x + offset, onLocked().y});
    offset += 10;  // away from the last press: no double click
    int seen = 0;
    const ProcessingAction watch(viewport(), c.message, [&seen] { ++seen; });
    PostMessageW(viewport(), c.message, c.wParam, 0);
    win32ctl::pumpMessages();
    EXPECT_EQ(1, seen);
    const size_t stepsBefore = hostctl::viewportDragSteps().size();
    moveTo(screenPoint(viewport(), 60 + offset, 60));
    EXPECT_EQ(c.endsIt, hostctl::viewportDragSteps().size() > stepsBefore) << "the next drag step is the host's";
    releaseHere();
  }
}

// New locks end a swallowed drag: what follows the press is judged by the locks in force.
TEST_F(PickFilterTest, NewLocksEndTheSwallowedDrag) {
  press(onLocked());
  call(L"SetPickLocks", {text(L"other tool"), text(L"")});
  const size_t stepsBefore = hostctl::viewportDragSteps().size();
  const int releasesBefore = releasesSeen;
  moveTo(screenPoint(viewport(), 60, 60));
  releaseHere();
  EXPECT_GT(hostctl::viewportDragSteps().size(), stepsBefore) << "the drag step is the host's";
  EXPECT_GT(releasesSeen, releasesBefore) << "and so is the release";
}

TEST_F(PickFilterTest, TheSwallowedDragIsTakenFromEveryWindowOfTheThread) {
  press(onLocked());
  moveTo(centreOf(ui.viewports[3]));
  release(centreOf(ui.viewports[3]));
  EXPECT_TRUE(hostctl::viewportDragSteps().empty());
  EXPECT_TRUE(events.empty());
}

TEST_F(PickFilterTest, LocksAreNotEnforcedInPickingModesOrWithBitThreeClear) {
  for (int commandClass : {1, 17, 19}) {
    hostctl::setCommandMode(commandClass);
    EXPECT_FALSE(swallowed(onLocked())) << commandClass;
  }
  hostctl::setCommandMode(5);
  EXPECT_TRUE(swallowed(onLocked())) << "a transform mode";
  hostctl::clearCommandMode();

  call(L"SetCompatMask", {integer(63 & ~0x08)});
  EXPECT_FALSE(swallowed(onLocked()));
  EXPECT_EQ(textProperty(L"PickToken"), L"tool") << "the lock set stays installed";
}

TEST_F(PickFilterTest, APressOnTheSelectionIsJudgedByTheWholeSelection) {
  hostctl::setSelectionHitArea(viewport(), RECT{0, 0, 400, 300});
  hostctl::setSelection({free, locked});
  EXPECT_TRUE(swallowed(onFree())) << "a locked node anywhere in the selection";
  hostctl::setSelection({locked, free});
  EXPECT_TRUE(swallowed(onFree())) << "the first selected node too";
  hostctl::setSelection({free});
  EXPECT_FALSE(swallowed(onLocked())) << "the node under the cursor does not count then";
}

TEST_F(PickFilterTest, AltPressOnALockedNodeOutsideTheSelectionPasses) {
  holdKey(VK_MENU);
  const bool taken = swallowed(onLocked());
  dropKey(VK_MENU);
  EXPECT_FALSE(taken);
}

TEST_F(PickFilterTest, ADoubleClickOnALockedNodeIsSwallowedLikeAPress) {
  win32ctl::mouseDoubleClick(MouseButton::Left, onLocked());
  win32ctl::pumpMessages();
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(swallowed(onFree()));
}

TEST_F(PickFilterTest, LocksFollowTheSetInForce) {
  call(L"SetPickLocks", {text(L"none"), text(L"")});
  EXPECT_FALSE(swallowed(onLocked()));
  const std::wstring handles = std::to_wstring(Animatable::GetHandleByAnim(free));
  call(L"SetPickLocks", {text(L"other"), text(handles.c_str())});
  EXPECT_TRUE(swallowed(onFree()));
  EXPECT_FALSE(swallowed(onLocked()));
}

TEST_F(PickFilterTest, APressTheFilterFailsToJudgeIsSwallowedAndReported) {
  hostctl::failViewportQueries(true);
  press(onFree());
  moveTo(onLocked());
  EXPECT_EQ(textProperty(L"PickError"), L"C++ pick lock failed");
  EXPECT_TRUE(logHas(log, "C++ pick lock failed msg=513"));
  EXPECT_EQ(std::vector<int>{6}, events) << "only the error notification";
  release(onLocked());
  EXPECT_TRUE(hostctl::viewportDragSteps().empty());
  hostctl::failViewportQueries(false);
  EXPECT_FALSE(swallowed(onNothing()));
}

// A failure whose text the host heap refuses is notified all the same; PickError is then empty rather than
// an earlier failure's text.
TEST_F(PickFilterTest, AFailureWhoseTextCannotBeStoredIsStillNotified) {
  hostctl::failViewportQueries(true);
  press(onFree());
  release(onFree());
  ASSERT_EQ(textProperty(L"PickError"), L"C++ pick lock failed");
  events.clear();
  hostctl::failNextAllocations(1);
  press(onNothing());  // away from the first press: no double click
  hostctl::failNextAllocations(0);
  release(onNothing());
  hostctl::failViewportQueries(false);
  EXPECT_EQ(std::vector<int>{6}, events) << "the error notification";
  EXPECT_EQ(textProperty(L"PickError"), L"");
  EXPECT_EQ(2, std::ranges::count_if(log.logLines(), [](const std::string& line) {
              return line.find("C++ pick lock failed msg=513") != std::string::npos;
            }));
}

// A lock set installed successfully leaves no failure text behind; one that fails leaves the text as it was.
TEST_F(PickFilterTest, ASuccessfulSetPickLocksClearsPickError) {
  hostctl::failViewportQueries(true);
  press(onFree());
  release(onFree());
  hostctl::failViewportQueries(false);
  ASSERT_EQ(textProperty(L"PickError"), L"C++ pick lock failed");
  EXPECT_EQ(scriptError([&] { call(L"SetPickLocks", {text(L"other"), text(L"abc")}); }),
            L"C++ bridge native node unavailable");
  EXPECT_EQ(textProperty(L"PickError"), L"C++ pick lock failed");
  call(L"SetPickLocks", {text(L"other"), text(L"")});
  EXPECT_EQ(textProperty(L"PickError"), L"");
}

}  // namespace
