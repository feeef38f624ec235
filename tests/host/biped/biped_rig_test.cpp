// Biped rigs of the host layer: which animatable yields a driver, which nodes a driver answers for, how
// keys pose the nodes, and what key batches tell the nodes and record.
#include <hostctl/biped_rig.h>
#include <hostctl/references.h>
#include <hostsdk/biped.h>
#include <hostsdk/script/errors.h>

#include "../anim/anim_testing.h"

namespace {

using Kind = hostctl::BipedKeyCall::Kind;

std::vector<Kind> kindsOf(const std::vector<hostctl::BipedKeyCall>& calls) {
  std::vector<Kind> kinds;
  for (const auto& call : calls) kinds.push_back(call.kind);
  return kinds;
}

class BipedRigTest : public AnimTest {
 protected:
  void SetUp() override {
    AnimTest::SetUp();
    rig.emplace(L"Bip001", TransMatrix(Point3(0.0f, 0.0f, 90.0f)));
    spine = rig->addPart(L"Bip001 Spine1", BIPED_SPINE, 1, TransMatrix(Point3(0.0f, 0.0f, 100.0f)));
    leftLeg = rig->addPart(L"Bip001 L Thigh", BIPED_LEFT_LEG, 0);
  }

  IBipDriver11& driver() { return *rig->driver(); }

  std::optional<hostctl::BipedRig> rig;
  INode* spine = nullptr;
  INode* leftLeg = nullptr;
};

TEST_F(BipedRigTest, OnlyARootsTransformControllerYieldsTheDriver) {
  hostctl::BipedRig other(L"Bip002");
  INode* plain = hostctl::createNode(L"Box001");
  EXPECT_EQ(rig->driver(), IBipDriver11::GetBipDriver11Interface(rig->root()->GetTMController()));
  EXPECT_EQ(other.driver(), IBipDriver11::GetBipDriver11Interface(other.root()->GetTMController()));
  EXPECT_NE(rig->driver(), other.driver());
  for (Animatable* anim : std::initializer_list<Animatable*>{nullptr, rig->root(), spine->GetTMController(),
                                                             plain->GetTMController(), plain}) {
    EXPECT_EQ(nullptr, IBipDriver11::GetBipDriver11Interface(anim));
  }
  EXPECT_EQ(CTRL_MATRIX3_CLASS_ID, rig->root()->GetTMController()->SuperClassID());
  EXPECT_EQ(rig->root(), spine->GetParentNode());
}

TEST_F(BipedRigTest, TheDriverAnswersThePartQueryForItsOwnNodesOnly) {
  hostctl::BipedRig other(L"Bip002");
  INode* otherSpine = other.addPart(L"Bip002 Spine", BIPED_SPINE, 0);
  struct Case {
    INode* node;
    BOOL answer;
    int partId;
    int link;
  };
  const Case cases[] = {{rig->root(), TRUE, BIPED_VERTICAL, 0},
                        {spine, TRUE, BIPED_SPINE, 1},
                        {leftLeg, TRUE, BIPED_LEFT_LEG, 0},
                        {otherSpine, FALSE, -1, -1},
                        {other.root(), FALSE, -1, -1},
                        {hostctl::createNode(L"Box001"), FALSE, -1, -1},
                        {hostctl::createNode(L"Empty", nullptr, nullptr), FALSE, -1, -1},
                        {nullptr, FALSE, -1, -1}};
  for (const Case& c : cases) {
    int partId = -1;
    int link = -1;
    EXPECT_EQ(c.answer, driver().GetPartAndLink(c.node, partId, link)) << (c.node ? c.node->GetName() : L"null");
    EXPECT_EQ(c.partId, partId);
    EXPECT_EQ(c.link, link);
  }
  EXPECT_THROW(rig->addPart(L"again", BIPED_SPINE, 1), std::invalid_argument);
  EXPECT_THROW(rig->addPart(L"root again", BIPED_VERTICAL, 0), std::invalid_argument);
  EXPECT_NO_THROW(other.addPart(L"Bip002 Spine1", BIPED_SPINE, 1));
}

TEST_F(BipedRigTest, KeysPoseTheNodeAtAndAfterTheirTimeAndTheFirstKeyHoldsBeforeIt) {
  const Matrix3 rest = TransMatrix(Point3(0.0f, 0.0f, 100.0f));
  EXPECT_TRUE(matricesNear(rest, spine->GetNodeTM(0)));
  const Matrix3 early = RotateZMatrix(0.5f) * TransMatrix(Point3(1.0f, 2.0f, 3.0f));
  const Matrix3 late = RotateXMatrix(-0.25f) * TransMatrix(Point3(4.0f, 5.0f, 6.0f));
  driver().SetPartKey(160, early, BIPED_SPINE, 1);
  driver().SetPartKey(480, late, BIPED_SPINE, 1);
  struct Case {
    TimeValue t;
    const Matrix3& expected;
  };
  for (const Case& c : {Case{0, early}, Case{160, early}, Case{479, early}, Case{480, late}, Case{9000, late}}) {
    EXPECT_TRUE(matricesNear(c.expected, spine->GetNodeTM(c.t))) << c.t;
  }
  // A key of one part and link leaves the others where they were.
  EXPECT_TRUE(matricesNear(TransMatrix(Point3(0.0f, 0.0f, 90.0f)), rig->root()->GetNodeTM(160)));
  EXPECT_TRUE(matricesNear(Matrix3(1), leftLeg->GetNodeTM(160)));
  driver().SetPartKey(160, late, BIPED_SPINE, 1);
  EXPECT_TRUE(matricesNear(late, spine->GetNodeTM(200)));
  EXPECT_EQ(late, rig->keyAt(BIPED_SPINE, 1, 160));
  EXPECT_EQ(std::nullopt, rig->keyAt(BIPED_SPINE, 1, 161));
  EXPECT_EQ(2, rig->keyCount());
}

TEST_F(BipedRigTest, TheRootIsTheVerticalTrackAndItsBodyNodesStayInWorldSpace) {
  const Matrix3 raised = TransMatrix(Point3(0.0f, 0.0f, 120.0f));
  driver().SetPartKey(0, raised, BIPED_VERTICAL, 0);
  EXPECT_TRUE(matricesNear(raised, rig->root()->GetNodeTM(0)));
  EXPECT_TRUE(matricesNear(TransMatrix(Point3(0.0f, 0.0f, 100.0f)), spine->GetNodeTM(0)));
}

TEST_F(BipedRigTest, NodesHearOfTheKeysOfABatchOnceAtItsEnd) {
  hostctl::MessageRecorder recorder(spine);
  spine->GetNodeTM(0);
  driver().BeginKeyBatch();
  driver().SetPartKey(0, TransMatrix(Point3(1.0f, 0.0f, 0.0f)), BIPED_SPINE, 1);
  driver().SetPartKey(0, TransMatrix(Point3(2.0f, 0.0f, 0.0f)), BIPED_LEFT_LEG, 0);
  EXPECT_TRUE(recorder.received.empty());
  EXPECT_TRUE(matricesNear(TransMatrix(Point3(0.0f, 0.0f, 100.0f)), spine->GetNodeTM(0)));  // still cached
  EXPECT_EQ(1, rig->openBatches());
  driver().EndKeyBatch();
  EXPECT_EQ(std::vector<RefMessage>{REFMSG_CHANGE}, recorder.codes());
  EXPECT_TRUE(matricesNear(TransMatrix(Point3(1.0f, 0.0f, 0.0f)), spine->GetNodeTM(0)));

  // Outside a batch every write is told at once; a batch without writes tells nothing.
  driver().SetPartKey(0, Matrix3(1), BIPED_SPINE, 1);
  driver().BeginKeyBatch();
  driver().EndKeyBatch();
  EXPECT_EQ((std::vector<RefMessage>{REFMSG_CHANGE, REFMSG_CHANGE}), recorder.codes());
  EXPECT_EQ(0, rig->openBatches());
  EXPECT_EQ(0, rig->unmatchedBatchEnds());
}

TEST_F(BipedRigTest, TheRecordKeepsEveryCallAndShowsUnbalancedBatches) {
  const Matrix3 pose = TransMatrix(Point3(3.0f, 2.0f, 1.0f));
  driver().BeginKeyBatch();
  driver().SetPartKey(320, pose, BIPED_LEFT_LEG, 0);
  driver().EndKeyBatch();
  driver().EndKeyBatch();
  const std::vector<hostctl::BipedKeyCall> calls = rig->keyCalls();
  EXPECT_EQ((std::vector<Kind>{Kind::begin, Kind::write, Kind::end, Kind::end}), kindsOf(calls));
  EXPECT_EQ(320, calls[1].time);
  EXPECT_EQ(BIPED_LEFT_LEG, calls[1].partId);
  EXPECT_EQ(0, calls[1].link);
  EXPECT_EQ(pose, calls[1].tm);
  EXPECT_EQ(1, rig->unmatchedBatchEnds());
  EXPECT_EQ(0, rig->openBatches());

  rig->clearKeyCalls();
  driver().BeginKeyBatch();
  driver().BeginKeyBatch();
  driver().EndKeyBatch();
  EXPECT_EQ(1, rig->openBatches());  // a begin never ended
  EXPECT_EQ((std::vector<Kind>{Kind::begin, Kind::begin, Kind::end}), kindsOf(rig->keyCalls()));
}

TEST_F(BipedRigTest, AnInjectedKeyWriteFailureStoresNothingAndTheNextWritesSucceed) {
  rig->failKeyWriteAfter(1);
  driver().SetPartKey(0, Matrix3(1), BIPED_SPINE, 1);
  try {
    driver().SetPartKey(0, Matrix3(1), BIPED_LEFT_LEG, 0);
    ADD_FAILURE() << "the second write succeeded";
  } catch (const RuntimeError& error) {
    EXPECT_STREQ(L"Biped key write failed", error.message());
  }
  driver().SetPartKey(10, Matrix3(1), BIPED_LEFT_LEG, 0);
  EXPECT_TRUE(rig->keyAt(BIPED_SPINE, 1, 0));
  EXPECT_FALSE(rig->keyAt(BIPED_LEFT_LEG, 0, 0));
  EXPECT_TRUE(rig->keyAt(BIPED_LEFT_LEG, 0, 10));
  EXPECT_EQ(3u, rig->keyCalls().size());
}

TEST_F(BipedRigTest, WithReferenceMessagesDisabledAKeyShowsOnlyAfterTheRootIsInvalidated) {
  spine->GetNodeTM(0);
  DisableRefMsgs();
  driver().SetPartKey(0, Matrix3(1), BIPED_SPINE, 1);
  EnableRefMsgs();
  EXPECT_TRUE(matricesNear(TransMatrix(Point3(0.0f, 0.0f, 100.0f)), spine->GetNodeTM(0)));
  rig->root()->InvalidateTM();
  EXPECT_TRUE(matricesNear(Matrix3(1), spine->GetNodeTM(0)));
  EXPECT_EQ(1, hostctl::invalidateCount(rig->root()));
}

TEST_F(BipedRigTest, TheDriverGoesWithTheLastNodeOfItsRig) {
  Animatable* driverAnim = dynamic_cast<Animatable*>(rig->driver());
  ASSERT_NE(nullptr, driverAnim);
  const AnimHandle handle = Animatable::GetHandleByAnim(driverAnim);
  EXPECT_NE(BASENODE_CLASS_ID, driverAnim->SuperClassID());
  hostctl::deleteNode(rig->root());
  // The body nodes still hold the driver, and still show their parts.
  EXPECT_EQ(driverAnim, Animatable::GetAnimByHandle(handle));
  EXPECT_TRUE(matricesNear(TransMatrix(Point3(0.0f, 0.0f, 100.0f)), spine->GetNodeTM(0)));
  hostctl::deleteNode(spine);
  hostctl::deleteNode(leftLeg);
  EXPECT_EQ(nullptr, Animatable::GetAnimByHandle(handle));
  rig.reset();
}

}  // namespace
