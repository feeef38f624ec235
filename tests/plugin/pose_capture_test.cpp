// CapturePose reached from script: the capture's layout, the handle texts it reads, its failures, and its
// values under a collector that runs at every allocation.
#include <hostctl/collector_control.h>
#include <hostctl/heap_statistics.h>
#include <hostctl/script_calls.h>
#include <hostsdk/hostsdk.h>

#include <string>
#include <vector>

#include "biped_scene.h"

namespace {

using PoseCapture = BipedSceneTest;

HostScript_TLS& scriptThread() { return *static_cast<HostScript_TLS*>(TlsGetValue(thread_locals_index)); }

// Checks that the capture holds the root's handle, the time and one row per node, in order, each with the
// node's part, link and world transform at that time.
void expectCapture(Array* capture, INode* root, TimeValue time, const std::vector<INode*>& nodes,
                   IBipDriver11& driver) {
  ASSERT_EQ(3, capture->size);
  ASSERT_TRUE(capture->data[0]->is_kind_of(&IntegerPtr_class));
  EXPECT_EQ(Animatable::GetHandleByAnim(root), static_cast<AnimHandle>(capture->data[0]->to_intptr()));
  ASSERT_TRUE(capture->data[1]->is_kind_of(&Integer_class));
  EXPECT_EQ(time, capture->data[1]->to_int());
  ASSERT_TRUE(capture->data[2]->is_kind_of(&Array_class));
  auto* rows = static_cast<Array*>(capture->data[2]);
  ASSERT_EQ(static_cast<int>(nodes.size()), rows->size);
  for (int index = 0; index < rows->size; ++index) {
    INode* node = nodes[static_cast<size_t>(index)];
    int partId = 0;
    int link = 0;
    ASSERT_TRUE(driver.GetPartAndLink(node, partId, link));
    ASSERT_TRUE(rows->data[index]->is_kind_of(&Array_class)) << index;
    auto* row = static_cast<Array*>(rows->data[index]);
    ASSERT_EQ(3, row->size);
    ASSERT_TRUE(row->data[0]->is_kind_of(&Integer_class));
    ASSERT_TRUE(row->data[1]->is_kind_of(&Integer_class));
    ASSERT_TRUE(row->data[2]->is_kind_of(&Matrix3Value_class));
    EXPECT_EQ(partId, row->data[0]->to_int()) << node->GetName();
    EXPECT_EQ(link, row->data[1]->to_int()) << node->GetName();
    EXPECT_EQ(node->GetNodeTM(time), row->data[2]->to_matrix3()) << node->GetName();
  }
}

TEST_F(PoseCapture, ASpineCaptureHoldsTheRootTheTimeAndOneRowPerChosenNodeInListOrder) {
  // A key makes the transform at the capture time differ from the rest transform.
  first->driver()->SetPartKey(4800, TransMatrix(Point3(7.0f, 8.0f, 9.0f)), BIPED_SPINE, 1);
  Array* pose = capture(first->root(), handleList({spine[2], first->root(), spine[1], spine[2]}), 4800, false);
  expectCapture(pose, first->root(), 4800, {spine[2], first->root(), spine[1], spine[2]}, *first->driver());
  auto* rows = static_cast<Array*>(pose->data[2]);
  EXPECT_EQ(TransMatrix(Point3(7.0f, 8.0f, 9.0f)), static_cast<Array*>(rows->data[2])->data[2]->to_matrix3());
  EXPECT_NE(rows->data[0], rows->data[3]);  // a node named twice gives two rows of its own
  EXPECT_EQ(pose, scriptThread().current_result);
}

TEST_F(PoseCapture, ALegCaptureTakesBothLegs) {
  Array* pose = capture(first->root(), handleList({leftLeg[1], rightLeg[0], leftLeg[0]}), -160, true);
  expectCapture(pose, first->root(), -160, {leftLeg[1], rightLeg[0], leftLeg[0]}, *first->driver());
}

TEST_F(PoseCapture, HandleTextsAreReadAsUnsignedDecimalsUpToTheFirstNonDigit) {
  const std::wstring spine0 = handleText(spine[0]);
  const std::wstring spine1 = handleText(spine[1]);
  struct Case {
    std::wstring root;
    std::wstring chosen;
    std::vector<INode*> rows;
  };
  const Case cases[] = {
      {handleText(first->root()), L"", {}},
      {L"  \t" + handleText(first->root()), spine0 + L",", {spine[0]}},
      {handleText(first->root()) + L"xyz", L" " + spine0 + L"abc,\t" + spine1 + L" 99", {spine[0], spine[1]}},
      {handleText(first->root()), L"+" + spine1 + L"," + spine0, {spine[1], spine[0]}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "root \"" << c.root << "\" chosen \"" << c.chosen << "\"");
    Value* result = hold(hostctl::callFunction(
        bridge(), L"CapturePose", {string(c.root), string(c.chosen), hold(Integer::intern(0)), boolean(false)}));
    ASSERT_TRUE(result->is_kind_of(&Array_class));
    // The stored root handle is the plain number of the node found.
    expectCapture(static_cast<Array*>(result), first->root(), 0, c.rows, *first->driver());
  }
}

TEST_F(PoseCapture, EachFailureRaisesItsTextAndReturnsNoCapture) {
  const std::wstring root = handleText(first->root());
  const std::wstring spine0 = handleText(spine[0]);
  const std::wstring unavailable = L"C++ bridge native node unavailable";
  const std::wstring noDriver = L"C++ native Biped key interface unavailable";
  const std::wstring outside = L"C++ key scope outside allowed Biped parts";
  INode* doomed = hostctl::createNode(L"Doomed");
  const std::wstring deleted = handleText(doomed);
  hostctl::deleteNode(doomed);
  struct Case {
    std::wstring root;
    std::wstring chosen;
    bool legs;
    std::wstring error;
  };
  const Case cases[] = {
      {L"", L"", false, unavailable},
      {L"root", spine0, false, unavailable},
      {handleText(first->root()->GetTMController()), L"", false, unavailable},
      {std::to_wstring(first->root()->GetHandle()), L"", false, unavailable},  // a node's own handle number
      {deleted, L"", false, unavailable},
      {handleText(plain), L"", false, noDriver},
      {handleText(spine[0]), L"", false, noDriver},
      {root, spine0 + L",," + spine0, false, unavailable},
      {root, L"," + spine0, false, unavailable},
      {root, spine0 + L"," + handleText(spine[1]->GetTMController()), false, unavailable},
      {root, spine0 + L"," + deleted, false, unavailable},
      {root, spine0, true, outside},
      {root, handleText(first->root()), true, outside},
      {root, handleText(leftLeg[0]), false, outside},
      {root, handleText(rightLeg[0]), false, outside},
      {root, handleText(head), false, outside},
      {root, handleText(head), true, outside},
      {root, handleText(secondSpine), false, outside},
      {root, handleText(second->root()), false, outside},
      {root, handleText(secondLeftLeg), true, outside},
      {root, handleText(plain), false, outside},
  };
  ValueLocalsFrame* const frame = scriptThread().current_locals_frame;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "root \"" << c.root << "\" chosen \"" << c.chosen << "\" legs " << c.legs);
    scriptThread().current_result = nullptr;
    EXPECT_EQ(c.error, errorOf([&] {
                hostctl::callFunction(bridge(), L"CapturePose",
                                      {string(c.root), string(c.chosen), hold(Integer::intern(0)), boolean(c.legs)});
              }));
    EXPECT_EQ(nullptr, scriptThread().current_result);
    EXPECT_EQ(frame, scriptThread().current_locals_frame);  // the value scope is left on the way out
  }
}

// The row list is made as large as the chosen tokens up front: a capture of n rows takes the list's
// storage once, however many rows it holds, and a capture of none takes none.
TEST_F(PoseCapture, TheRowListTakesItsStorageOnceForAllItsRows) {
  const std::wstring spine0 = handleText(spine[0]);
  Value* root = string(handleText(first->root()));
  Value* time = hold(Integer::intern(0));
  auto allocationsOf = [&](int rows, const wchar_t* end) {
    std::wstring chosen;
    for (int row = 0; row < rows; ++row) chosen += (row == 0 ? L"" : L",") + spine0;
    Value* chosenText = string(chosen + end);
    const std::size_t before = hostctl::hostHeapAllocationCount();
    hold(hostctl::callFunction(bridge(), L"CapturePose", {root, chosenText, time, boolean(false)}));
    return static_cast<long>(hostctl::hostHeapAllocationCount() - before);
  };
  const long none = allocationsOf(0, L"");
  const long one = allocationsOf(1, L"");
  const long perRow = allocationsOf(2, L"") - one;
  EXPECT_EQ(one, none + 1 + perRow) << "the first row brings the list's storage";
  for (int rows = 3; rows <= 9; ++rows) {
    EXPECT_EQ(allocationsOf(rows, L""), one + (rows - 1) * perRow) << rows;
    EXPECT_EQ(allocationsOf(rows, L","), one + (rows - 1) * perRow) << rows << " and a comma at the end";
  }
}

TEST_F(PoseCapture, EveryValueOfTheCaptureSurvivesACollectorThatRunsAtEveryAllocation) {
  hostctl::setCollectorStress(true);
  // Times and links outside the engine's shared small integers are allocated too.
  first->driver()->SetPartKey(100000, TransMatrix(Point3(1.0f, 1.0f, 1.0f)), BIPED_SPINE, 2);
  const std::vector<INode*> chosen = {first->root(), spine[0], spine[1], spine[2], spine[2], spine[0]};
  Array* pose = capture(first->root(), handleList({first->root(), spine[0], spine[1], spine[2], spine[2], spine[0]}),
                        100000, false);
  hostctl::collectGarbage();
  expectCapture(pose, first->root(), 100000, chosen, *first->driver());
}

}  // namespace
