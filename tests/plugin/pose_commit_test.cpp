// CommitPose reached from script: captures written back as keys, the leg mask, the checks made before the
// first key is written, and the key batch around the writes.
#include <hostctl/script_calls.h>
#include <hostsdk/hostsdk.h>

#include <functional>
#include <string>

#include "biped_scene.h"

namespace {

class PoseCommit : public BipedSceneTest {
 protected:
  static Array* rowsOf(Array* pose) { return static_cast<Array*>(pose->data[2]); }
  static Array* rowOf(Array* pose, int index) { return static_cast<Array*>(rowsOf(pose)->data[index]); }

  Array* spinePose() {
    return capture(first->root(), handleList({first->root(), spine[0], spine[1], spine[2]}), 320, false);
  }
  Array* legPose() {
    return capture(first->root(), handleList({leftLeg[0], rightLeg[0], leftLeg[1], rightLeg[1]}), 320, true);
  }
};

// The driver's calls in order, as "begin write 8.1 ... end".
std::wstring callsOf(const hostctl::BipedRig& rig) {
  std::wstring shown;
  for (const hostctl::BipedKeyCall& call : rig.keyCalls()) {
    if (!shown.empty()) shown += L" ";
    switch (call.kind) {
      case hostctl::BipedKeyCall::Kind::begin:
        shown += L"begin";
        break;
      case hostctl::BipedKeyCall::Kind::end:
        shown += L"end";
        break;
      case hostctl::BipedKeyCall::Kind::write:
        shown += L"write " + std::to_wstring(call.partId) + L"." + std::to_wstring(call.link) + L"@" +
                 std::to_wstring(call.time);
        break;
    }
  }
  return shown;
}

TEST_F(PoseCommit, ACaptureEditedInScriptComesBackAsKeysAtItsTime) {
  Array* pose = spinePose();
  const Matrix3 bent = RotateYMatrix(0.75f) * TransMatrix(Point3(0.0f, 5.0f, 110.0f));
  rowOf(pose, 2)->data[2] = new Matrix3Value(bent);
  commit(pose, 0);
  EXPECT_EQ(L"begin write 12.0@320 write 8.0@320 write 8.1@320 write 8.2@320 end", callsOf(*first));
  EXPECT_EQ(bent, first->keyAt(BIPED_SPINE, 1, 320));
  EXPECT_EQ(4, first->keyCount());

  Array* again = spinePose();
  for (int index = 0; index < 4; ++index) {
    EXPECT_EQ(rowOf(pose, index)->data[2]->to_matrix3(), rowOf(again, index)->data[2]->to_matrix3()) << index;
  }
  EXPECT_EQ(bent, spine[1]->GetNodeTM(320));
  EXPECT_EQ(0, first->openBatches());
  EXPECT_EQ(0, first->unmatchedBatchEnds());
}

TEST_F(PoseCommit, TheMaskChoosesTheLegRowsAndTheBatchIsAlwaysBegunAndEnded) {
  Array* pose = legPose();
  struct Case {
    int mask;
    std::wstring calls;
  };
  const Case cases[] = {
      {0, L"begin end"},
      {1, L"begin write 4.0@320 write 4.1@320 end"},
      {2, L"begin write 5.0@320 write 5.1@320 end"},
      {3, L"begin write 4.0@320 write 5.0@320 write 4.1@320 write 5.1@320 end"},
  };
  for (const Case& c : cases) {
    first->clearKeyCalls();
    commit(pose, c.mask);
    EXPECT_EQ(c.calls, callsOf(*first)) << "mask " << c.mask;
  }
  // Spine rows mixed in are written whatever the mask.
  rowsOf(pose)->append(rowOf(spinePose(), 1));
  first->clearKeyCalls();
  commit(pose, 2);
  EXPECT_EQ(L"begin write 5.0@320 write 5.1@320 write 8.0@320 end", callsOf(*first));
}

TEST_F(PoseCommit, AnEmptyRowListStillChecksTheRootAndRunsAnEmptyBatch) {
  Array* pose = capture(first->root(), L"", 0, false);
  commit(pose, 3);
  EXPECT_EQ(L"begin end", callsOf(*first));
  pose->data[0] = IntegerPtr::intern(static_cast<INT_PTR>(Animatable::GetHandleByAnim(plain)));
  EXPECT_EQ(L"C++ captured Biped key interface unavailable", errorOf([&] { commit(pose, 3); }));
}

TEST_F(PoseCommit, ARejectedCaptureWritesNoKeyAtAll) {
  auto handleValue = [](Animatable* anim) {
    return IntegerPtr::intern(static_cast<INT_PTR>(Animatable::GetHandleByAnim(anim)));
  };
  const std::wstring invalidCapture = L"C++ invalid native key capture";
  const std::wstring invalidRow = L"C++ invalid captured key row";
  const std::wstring invalidScope = L"C++ captured key scope invalid";
  struct Case {
    const char* what;
    std::function<void(Array* pose)> edit;  // of a valid capture of the spine, whose last row is spine link 2
    int mask;
    std::wstring error;
  };
  const Case cases[] = {
      {"mask 4", [](Array*) {}, 4, invalidCapture},
      {"negative mask", [](Array*) {}, -1, invalidCapture},
      {"two elements", [](Array* pose) { pose->size = 2; }, 0, invalidCapture},
      {"four elements", [](Array* pose) { pose->append(&undefined); }, 0, invalidCapture},
      {"rows not an array", [](Array* pose) { pose->data[2] = &undefined; }, 0, invalidCapture},
      {"root handle of nothing", [](Array* pose) { pose->data[0] = Integer::intern(0); }, 0,
       L"C++ captured Biped root unavailable"},
      {"root handle of a controller",
       [&](Array* pose) { pose->data[0] = handleValue(first->root()->GetTMController()); }, 0,
       L"C++ captured Biped root unavailable"},
      {"root without Biped", [&](Array* pose) { pose->data[0] = handleValue(plain); }, 0,
       L"C++ captured Biped key interface unavailable"},
      {"root a body node", [&](Array* pose) { pose->data[0] = handleValue(spine[0]); }, 0,
       L"C++ captured Biped key interface unavailable"},
      {"row not an array", [](Array* pose) { rowsOf(pose)->data[3] = &undefined; }, 0, invalidRow},
      {"row of two", [](Array* pose) { rowOf(pose, 3)->size = 2; }, 0, invalidRow},
      {"row of four", [](Array* pose) { rowOf(pose, 3)->append(&undefined); }, 0, invalidRow},
      {"part 9", [](Array* pose) { rowOf(pose, 3)->data[0] = Integer::intern(9); }, 0, invalidScope},
      {"part 9 in the first row", [](Array* pose) { rowOf(pose, 0)->data[0] = Integer::intern(9); }, 0, invalidScope},
      {"head part", [](Array* pose) { rowOf(pose, 3)->data[0] = Integer::intern(BIPED_HEAD); }, 0, invalidScope},
      {"negative part", [](Array* pose) { rowOf(pose, 3)->data[0] = Integer::intern(-8); }, 0, invalidScope},
      {"link -1", [](Array* pose) { rowOf(pose, 3)->data[1] = Integer::intern(-1); }, 0, invalidScope},
      {"number for a matrix", [](Array* pose) { rowOf(pose, 3)->data[2] = Integer::intern(5); }, 0,
       L"Unable to convert: 5 to type: Matrix3"},
  };
  for (const Case& c : cases) {
    Array* pose = spinePose();
    c.edit(pose);
    EXPECT_EQ(c.error, errorOf([&] { commit(pose, c.mask); })) << c.what;
    EXPECT_EQ(L"", callsOf(*first)) << c.what;
    EXPECT_EQ(0, first->keyCount()) << c.what;
  }
  EXPECT_EQ(invalidCapture, errorOf([&] { commit(hold(Integer::intern(5)), 0); }));
  EXPECT_EQ(L"", callsOf(*first));
}

TEST_F(PoseCommit, AFailingKeyWriteEndsTheBatchAndKeepsTheKeysBeforeIt) {
  Array* pose = spinePose();
  first->failKeyWriteAfter(2);
  EXPECT_EQ(L"Biped key write failed", errorOf([&] { commit(pose, 0); }));
  EXPECT_EQ(L"begin write 12.0@320 write 8.0@320 write 8.1@320 end", callsOf(*first));
  EXPECT_TRUE(first->keyAt(BIPED_VERTICAL, 0, 320));
  EXPECT_TRUE(first->keyAt(BIPED_SPINE, 0, 320));
  EXPECT_FALSE(first->keyAt(BIPED_SPINE, 1, 320));
  EXPECT_FALSE(first->keyAt(BIPED_SPINE, 2, 320));
  EXPECT_EQ(0, first->openBatches());
  // The nodes heard of the keys written before the failure.
  EXPECT_EQ(rowOf(pose, 1)->data[2]->to_matrix3(), spine[0]->GetNodeTM(320));
}

TEST_F(PoseCommit, AnotherBipedsRootInTheCaptureReceivesTheKeys) {
  Array* pose = capture(first->root(), handleList({first->root(), spine[0]}), 640, false);
  pose->data[0] = IntegerPtr::intern(static_cast<INT_PTR>(Animatable::GetHandleByAnim(second->root())));
  commit(pose, 0);
  EXPECT_EQ(L"", callsOf(*first));
  EXPECT_EQ(L"begin write 12.0@640 write 8.0@640 end", callsOf(*second));
  EXPECT_EQ(spine[0]->GetNodeTM(640), secondSpine->GetNodeTM(640));
  EXPECT_EQ(first->root()->GetNodeTM(640), second->root()->GetNodeTM(640));
}

}  // namespace
