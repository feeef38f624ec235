// How the transcript shows a value: a number becomes a window's or a node's name only as far as what the
// value stands for allows, so that a window handle where a node's handle belongs (or the reverse) shows.
#include <gtest/gtest.h>
#include <hostctl/host_control.h>
#include <hostctl/host_desktop.h>
#include <hostctl/scene.h>
#include <win32_control.h>
#include <win32_desktop.h>

#include <optional>
#include <string>

#include "named_objects.h"
#include "script_values.h"

namespace {

class ValueDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    win32ctl::resetDesktop();
    hostctl::resetHost();
    init_HostScript();
    desktop.emplace();
    names.addWindow(step, "tool", desktop->dialog(L"Tool"));
    node = hostctl::createNode(L"Bip001");
  }

  void TearDown() override {
    desktop.reset();
    hostctl::resetHost();
    win32ctl::resetDesktop();
  }

  Value* windowNumber() { return IntegerPtr::intern(reinterpret_cast<INT_PTR>(names.window(step, "tool"))); }
  Value* nodeNumber() { return IntegerPtr::intern(static_cast<INT_PTR>(Animatable::GetHandleByAnim(node))); }
  static std::string plain(Value* value) { return displayValue(value); }

  // A pose capture as the bridge gives it (root handle, time, rows), built in `slot` while the collector
  // may run at every allocation.
  void poseWithRoot(Value*& slot, bool windowAsRoot) {
    auto* pose = new Array(3);
    slot = pose;
    pose->append(windowAsRoot ? windowNumber() : nodeNumber());
    pose->append(Integer::intern(10));
    pose->append(new Array(0));
  }

  Step step;
  std::optional<hostctl::HostDesktop> desktop;
  NamedObjects names;
  INode* node = nullptr;
};

TEST_F(ValueDisplayTest, NumbersAreNamedOnlyAsWhatTheyStandFor) {
  ScopedValueLocals kept(2);
  kept[0] = windowNumber();
  kept[1] = nodeNumber();
  EXPECT_EQ("window:tool", displayValue(kept[0], names, HandleMeaning::windows));
  EXPECT_EQ("handle:Bip001", displayValue(kept[1], names, HandleMeaning::nodes));
  EXPECT_EQ(plain(kept[0]), displayValue(kept[0], names, HandleMeaning::nodes)) << "a window where a node belongs";
  EXPECT_EQ(plain(kept[1]), displayValue(kept[1], names, HandleMeaning::windows)) << "a node where a window belongs";
  EXPECT_EQ(plain(kept[0]), displayValue(kept[0], names, HandleMeaning::none));
  EXPECT_EQ("window:tool", displayValue(kept[0], names, HandleMeaning::unknown));
  EXPECT_EQ("handle:Bip001", displayValue(kept[1], names, HandleMeaning::unknown));
}

TEST_F(ValueDisplayTest, OnlyThePoseCapturesFirstElementIsANodesHandle) {
  ScopedValueLocals kept(3);
  poseWithRoot(kept[0], false);
  EXPECT_EQ("#(handle:Bip001, 10, #())", displayValue(kept[0], names, HandleMeaning::poseCapture));
  poseWithRoot(kept[1], true);
  EXPECT_EQ("#(" + plain(windowNumber()) + ", 10, #())", displayValue(kept[1], names, HandleMeaning::poseCapture));
  auto* list = new Array(2);
  kept[2] = list;
  list->append(windowNumber());
  list->append(nodeNumber());
  EXPECT_EQ("#(window:tool, " + plain(nodeNumber()) + ")", displayValue(kept[2], names, HandleMeaning::windows));
}

}  // namespace
