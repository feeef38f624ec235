// What the core interface answers about the viewports: the view of a window, the selection hit test
// and the pick of the node under a point.
#include <gtest/gtest.h>
#include <hostctl/host_ui.h>
#include <hostctl/host_windows.h>
#include <hostctl/scene.h>
#include <hostsdk/interface.h>

#include <stdexcept>
#include <string>

#include "default_ui_fixture.h"

namespace {

class RefusingFilter : public PickNodeCallback {
 public:
  explicit RefusingFilter(INode* refused) : refused_(refused) {}
  BOOL Filter(INode* node) override { return node != refused_; }

 private:
  INode* refused_;
};

class ViewportQueriesTest : public DefaultUiTest {
 protected:
  Interface& host = *GetCOREInterface();
  HWND viewport() const { return ui.viewports[0]; }
};

TEST_F(ViewportQueriesTest, AWindowInAViewportHasThatViewportsViewForAsLongAsItExists) {
  const HWND inner = desktop->panel(viewport());
  const HWND innermost = desktop->panel(inner);
  ViewExp& view = host.GetViewExp(viewport());
  EXPECT_TRUE(view.IsAlive());
  EXPECT_EQ(viewport(), view.GetHWnd());
  EXPECT_EQ(&view, &host.GetViewExp(innermost));
  EXPECT_EQ(&view, &host.GetViewExp(viewport()));
  EXPECT_NE(&view, &host.GetViewExp(ui.viewports[1]));
  EXPECT_EQ(ui.viewports[1], host.GetViewExp(ui.viewports[1]).GetHWnd());

  DestroyWindow(viewport());
  EXPECT_FALSE(view.IsAlive()) << "the view kept by a caller outlives its window";
  EXPECT_EQ(nullptr, view.GetHWnd());
  EXPECT_FALSE(host.GetViewExp(innermost).IsAlive());
}

TEST_F(ViewportQueriesTest, AWindowOutsideEveryViewportHasADeadView) {
  const HWND lookAlike = desktop->window(ui.viewPanel, L"ViewportWindowEx");
  for (HWND window : {ui.main, ui.viewPanel, ui.trackBars[0], ui.commandButton, lookAlike, HWND{}}) {
    ViewExp& view = host.GetViewExp(window);
    EXPECT_FALSE(view.IsAlive()) << window;
    EXPECT_EQ(nullptr, view.GetHWnd()) << window;
  }
}

TEST_F(ViewportQueriesTest, FailingViewportQueriesThrowUntilTheyAnswerAgain) {
  hostctl::failViewportQueries(true);
  EXPECT_THROW(host.GetViewExp(viewport()), std::runtime_error);
  hostctl::failViewportQueries(false);
  EXPECT_TRUE(host.GetViewExp(viewport()).IsAlive());
}

TEST_F(ViewportQueriesTest, ThePressActsOnTheSelectionOnlyInsideAHitAreaOfALiveViewWithFlag64) {
  INode* selected = hostctl::createNode(L"Selected");
  hostctl::setSelection({selected});
  hostctl::setSelectionHitArea(viewport(), RECT{0, 0, 100, 100});
  ViewExp& view = host.GetViewExp(viewport());
  struct HitCase {
    const char* name;
    IPoint2 point;
    ViewExp& view;
    int flags;
    bool hit;
  };
  const HitCase cases[] = {
      {"inside", {50, 50}, view, HIT_SELECTION, true},
      {"top left corner", {0, 0}, view, HIT_SELECTION, true},
      {"with other flags", {50, 50}, view, HIT_SELECTION | 1 | 2, true},
      {"without 64", {50, 50}, view, 1 | 2 | 32 | 128, false},
      {"no flags", {50, 50}, view, 0, false},
      {"right and bottom edges are outside", {100, 99}, view, HIT_SELECTION, false},
      {"left of the area", {-1, 50}, view, HIT_SELECTION, false},
      {"another viewport", {50, 50}, host.GetViewExp(ui.viewports[1]), HIT_SELECTION, false},
      {"a dead view", {50, 50}, host.GetViewExp(ui.main), HIT_SELECTION, false},
  };
  for (const HitCase& hitCase : cases) {
    EXPECT_EQ(hitCase.hit, host.HitTestSelection(hitCase.point, hitCase.view, hitCase.flags) != FALSE) << hitCase.name;
  }

  hostctl::setSelection({});
  EXPECT_FALSE(host.HitTestSelection({50, 50}, view, HIT_SELECTION)) << "nothing selected";
  hostctl::setSelection({selected});
  hostctl::deleteNode(selected);
  EXPECT_FALSE(host.HitTestSelection({50, 50}, view, HIT_SELECTION)) << "the selected node was deleted";
}

TEST_F(ViewportQueriesTest, ADeletedNodeLeavesTheSelection) {
  INode* first = hostctl::createNode(L"First");
  INode* second = hostctl::createNode(L"Second");
  hostctl::setSelection({first, second});
  hostctl::deleteNode(first);
  ASSERT_EQ(1, host.GetSelNodeCount());
  EXPECT_EQ(second, host.GetSelNode(0));
  EXPECT_EQ(nullptr, host.GetSelNode(1));
}

TEST_F(ViewportQueriesTest, ThePickAnswersTheLiveNodePlacedLastUnderThePointThatTheFilterAccepts) {
  INode* below = hostctl::createNode(L"Below");
  INode* above = hostctl::createNode(L"Above");
  INode* elsewhere = hostctl::createNode(L"Elsewhere");
  hostctl::placeNode(viewport(), below, RECT{0, 0, 100, 100});
  hostctl::placeNode(viewport(), above, RECT{50, 50, 150, 150});
  hostctl::placeNode(ui.viewports[1], elsewhere, RECT{0, 0, 400, 300});

  EXPECT_EQ(above, host.PickNode(viewport(), {75, 75}));
  EXPECT_EQ(below, host.PickNode(viewport(), {25, 25}));
  EXPECT_EQ(above, host.PickNode(viewport(), {125, 125}));
  EXPECT_EQ(nullptr, host.PickNode(viewport(), {200, 200}));
  EXPECT_EQ(elsewhere, host.PickNode(ui.viewports[1], {200, 200}));
  EXPECT_EQ(nullptr, host.PickNode(ui.viewPanel, {75, 75})) << "not in a viewport";

  RefusingFilter refusingAbove(above);
  EXPECT_EQ(below, host.PickNode(viewport(), {75, 75}, &refusingAbove));
  EXPECT_EQ(nullptr, host.PickNode(viewport(), {125, 125}, &refusingAbove));

  hostctl::deleteNode(above);
  EXPECT_EQ(below, host.PickNode(viewport(), {75, 75}));
  EXPECT_EQ(nullptr, host.PickNode(viewport(), {125, 125}));
}

TEST_F(ViewportQueriesTest, APointInAChildWindowIsPickedWhereItLiesInTheViewport) {
  INode* node = hostctl::createNode(L"Node");
  hostctl::placeNode(viewport(), node, RECT{220, 120, 240, 140});
  const HWND inner = desktop->panel(viewport());
  MoveWindow(inner, 200, 100, 100, 100, TRUE);
  EXPECT_EQ(node, host.PickNode(inner, {30, 30}));
  EXPECT_EQ(nullptr, host.PickNode(viewport(), {30, 30}));
  EXPECT_EQ(nullptr, host.PickNode(inner, {50, 50}));
}

}  // namespace
