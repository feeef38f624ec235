// Parameter blocks: typed values at every time, undo records, messages to dependents, node parameters and
// clones.
#include <hostsdk/hostsdk.h>

#include "anim_testing.h"
#include "block_owner.h"
#include "hostctl/references.h"
#include "hostctl/undo.h"

namespace {

class ParamBlocks : public AnimTest {
 protected:
  IParamBlock2& block() { return *owned.block(); }

  template <class T>
  T read(ParamID id, TimeValue t = 0) {
    T value{};
    Interval valid = FOREVER;
    EXPECT_TRUE(block().GetValue(id, t, value, valid));
    return value;
  }

  OwnerDesc owner;
  SettingsDesc settings{&owner};
  BlockOwner owned{owner, 1};
};

TEST_F(ParamBlocks, HoldOneValueForAllTimesAndLeaveTheValidityAlone) {
  const Matrix3 placement = RotateZMatrix(0.5f) * TransMatrix({1, 2, 3});
  EXPECT_TRUE(block().SetValue(weightParam, 100, 1.5f));
  EXPECT_TRUE(block().SetValue(countParam, 100, 7));
  EXPECT_TRUE(block().SetValue(labelParam, 100, L"left"));
  EXPECT_TRUE(block().SetValue(placementParam, 100, placement));
  for (TimeValue t : {TIME_NegInfinity, 0, 100, 4800}) {
    EXPECT_FLOAT_EQ(1.5f, read<float>(weightParam, t));
    EXPECT_EQ(7, read<int>(countParam, t));
    EXPECT_STREQ(L"left", read<const MCHAR*>(labelParam, t));
    EXPECT_TRUE(matricesNear(placement, read<Matrix3>(placementParam, t)));
  }
  Interval valid(10, 20);
  Matrix3 unused;
  block().GetValue(placementParam, 0, unused, valid);
  EXPECT_EQ(Interval(10, 20), valid);
}

TEST_F(ParamBlocks, RefuseUnknownIdsOtherTypesAndTableIndices) {
  float weight = -9.0f;
  Interval valid(10, 20);
  EXPECT_FALSE(block().GetValue(countParam, 0, weight, valid));
  EXPECT_FALSE(block().GetValue(99, 0, weight, valid));
  EXPECT_FALSE(block().GetValue(weightParam, 0, weight, valid, 1));
  EXPECT_FLOAT_EQ(-9.0f, weight);
  EXPECT_EQ(Interval(10, 20), valid);

  hostctl::MessageRecorder dependent(&block());
  EXPECT_FALSE(block().SetValue(weightParam, 0, 4));
  EXPECT_FALSE(block().SetValue(countParam, 0, 4.0f));
  EXPECT_FALSE(block().SetValue(99, 0, 4));
  EXPECT_FALSE(block().SetValue(countParam, 0, 4, 1));
  EXPECT_FALSE(block().SetValue(labelParam, 0, Matrix3(1)));
  EXPECT_FLOAT_EQ(2.5f, read<float>(weightParam));
  EXPECT_EQ(3, read<int>(countParam));
  EXPECT_TRUE(dependent.received.empty());
}

TEST_F(ParamBlocks, KeepTheirOwnCopyOfATextAndStoreNullAsEmpty) {
  wchar_t text[] = L"abc";
  block().SetValue(labelParam, 0, text);
  text[0] = L'x';
  EXPECT_STREQ(L"abc", read<const MCHAR*>(labelParam));
  block().SetValue(labelParam, 0, static_cast<const MCHAR*>(nullptr));
  EXPECT_STREQ(L"", read<const MCHAR*>(labelParam));
}

TEST_F(ParamBlocks, TellTheirDependentsOfEveryWrite) {
  hostctl::MessageRecorder dependent(&block());
  block().SetValue(weightParam, 0, 1.0f);
  block().SetValue(placementParam, 0, TransMatrix({1, 0, 0}));
  EXPECT_EQ((std::vector<RefMessage>{REFMSG_CHANGE, REFMSG_CHANGE}), dependent.codes());
  EXPECT_EQ(&block(), dependent.received.front().sender);
}

TEST_F(ParamBlocks, RecordWritesWhileHoldingForUndoAndRedo) {
  block().SetValue(countParam, 0, 4);
  EXPECT_TRUE(hostctl::undoHistory().empty());

  const Matrix3 moved = TransMatrix({0, 5, 0});
  theHold.Begin();
  block().SetValue(placementParam, 0, moved);
  block().SetValue(countParam, 0, 5);
  theHold.Accept(L"Edit");
  const std::vector<hostctl::UndoEntry> history = hostctl::undoHistory();
  ASSERT_EQ(1u, history.size());
  EXPECT_EQ(L"Edit", history[0].name);
  EXPECT_EQ((std::vector<std::wstring>{L"placement", L"count"}), history[0].records);

  hostctl::MessageRecorder dependent(&block());
  ASSERT_TRUE(hostctl::undo());
  EXPECT_TRUE(read<Matrix3>(placementParam).IsIdentity());
  EXPECT_EQ(4, read<int>(countParam));
  EXPECT_EQ((std::vector<RefMessage>{REFMSG_CHANGE, REFMSG_CHANGE}), dependent.codes());
  ASSERT_TRUE(hostctl::redo());
  EXPECT_TRUE(matricesNear(moved, read<Matrix3>(placementParam)));
  EXPECT_EQ(5, read<int>(countParam));
}

TEST_F(ParamBlocks, KeepNodesWithoutHearingThemAndForgetThemWhenDeleted) {
  INode* target = hostctl::createNode(L"target");
  ASSERT_TRUE(block().SetValue(targetParam, 0, target));
  EXPECT_EQ(target, read<INode*>(targetParam));
  EXPECT_EQ(target, block().GetReference(settings.IDtoIndex(targetParam)));

  hostctl::MessageRecorder dependent(&block());
  target->Move(0, Matrix3(1), {1, 0, 0});
  EXPECT_TRUE(dependent.received.empty());

  hostctl::deleteNode(target);
  EXPECT_EQ(nullptr, read<INode*>(targetParam));
}

// A slot per parameter, holding a node only where the parameter is one; none before or beyond them.
TEST_F(ParamBlocks, HaveAReferenceSlotPerParameter) {
  INode* target = hostctl::createNode(L"target");
  ASSERT_TRUE(block().SetValue(targetParam, 0, target));
  ASSERT_EQ(settings.Count(), block().NumRefs());
  for (int index = 0; index < block().NumRefs(); ++index) {
    EXPECT_EQ(index == settings.IDtoIndex(targetParam) ? target : nullptr, block().GetReference(index)) << index;
  }
  EXPECT_EQ(nullptr, block().GetReference(-1));
  EXPECT_EQ(nullptr, block().GetReference(block().NumRefs()));
  EXPECT_EQ(REF_FAIL, block().ReplaceReference(block().NumRefs(), target));
  EXPECT_EQ(REF_FAIL, block().ReplaceReference(-1, target));

  // The first slot is one like the others.
  ParamBlockDesc2 nodeFirst(9, L"nodeFirst", 0, &owner, 0, 1, L"node", TYPE_INODE, 0, 0, p_end, p_end);
  IParamBlock2* made = CreateParameterBlock2(&nodeFirst);
  ASSERT_TRUE(made->SetValue(1, 0, target));
  EXPECT_EQ(target, made->GetReference(0));
  made->DeleteThis();
  hostctl::deleteNode(target);  // the block let go of it: the node has no dependent left to tell
}

TEST_F(ParamBlocks, UndoOfANodeDeletedSinceGivesNoNode) {
  INode* first = hostctl::createNode(L"first");
  INode* second = hostctl::createNode(L"second");
  block().SetValue(targetParam, 0, first);
  theHold.Begin();
  block().SetValue(targetParam, 0, second);
  theHold.Accept(L"Retarget");
  hostctl::deleteNode(first);
  ASSERT_TRUE(hostctl::undo());
  EXPECT_EQ(nullptr, read<INode*>(targetParam));
  ASSERT_TRUE(hostctl::redo());
  EXPECT_EQ(second, read<INode*>(targetParam));
}

TEST_F(ParamBlocks, CloneIntoIndependentBlocksOfTheSameNodes) {
  INode* target = hostctl::createNode(L"target");
  block().SetValue(targetParam, 0, target);
  block().SetValue(labelParam, 0, L"original");
  RemapDir* remap = NewRemapDir();
  auto* clone = static_cast<IParamBlock2*>(remap->CloneRef(&block()));
  ASSERT_NE(nullptr, clone);
  EXPECT_EQ(clone, remap->FindMapping(&block()));
  remap->DeleteThis();

  BlockOwner holder(owner, 1);
  holder.ReplaceReference(0, clone);
  Interval valid = FOREVER;
  const MCHAR* label = nullptr;
  INode* cloneTarget = nullptr;
  clone->GetValue(labelParam, 0, label, valid);
  clone->GetValue(targetParam, 0, cloneTarget, valid);
  EXPECT_STREQ(L"original", label);
  EXPECT_EQ(target, cloneTarget);
  clone->SetValue(labelParam, 0, L"copy");
  EXPECT_STREQ(L"original", read<const MCHAR*>(labelParam));
}

}  // namespace
