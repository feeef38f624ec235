#include <hostsdk/reference.h>
#include <hostsdk/weak_reference.h>

#include "anim_testing.h"
#include "hostctl/references.h"

namespace {

using hostctl::MessageRecorder;

// A maker with two reference slots.
class TwoSlots : public ReferenceMaker {
 public:
  ~TwoSlots() override { DeleteAllRefsFromMe(); }
  int NumRefs() override { return 2; }
  RefTargetHandle GetReference(int i) override { return i >= 0 && i < 2 ? slots_[i] : nullptr; }
  // Fills a slot as a loader would, without holding the target.
  void fill(int i, RefTargetHandle target) { SetReference(i, target); }

 protected:
  void SetReference(int i, RefTargetHandle target) override {
    if (i >= 0 && i < 2) slots_[i] = target;
  }

 private:
  RefTargetHandle slots_[2] = {nullptr, nullptr};
};

bool alive(AnimHandle handle) { return Animatable::GetAnimByHandle(handle) != nullptr; }

TEST(References, ReplaceReferenceDeletesTheOldTargetOnlyWhenAskedAndUnreferenced) {
  int deaths = 0;
  TwoSlots maker;
  auto* first = new CountedTarget(&deaths);
  auto* second = new CountedTarget(&deaths);
  auto* third = new CountedTarget(&deaths);
  ASSERT_EQ(REF_SUCCEED, maker.ReplaceReference(0, first));
  EXPECT_EQ(first, maker.GetReference(0));

  maker.ReplaceReference(0, second, FALSE);
  EXPECT_EQ(0, deaths);  // kept: delOld was FALSE
  first->DeleteThis();
  EXPECT_EQ(1, deaths);

  // A target still referenced through the other slot survives its replacement in this one.
  maker.ReplaceReference(1, second);
  maker.ReplaceReference(0, third);
  EXPECT_EQ(1, deaths);
  maker.ReplaceReference(1, nullptr);
  EXPECT_EQ(2, deaths);

  EXPECT_EQ(REF_FAIL, maker.ReplaceReference(2, second));
  EXPECT_EQ(REF_FAIL, maker.ReplaceReference(-1, second));
}

// Replacing a target the maker never held lets go of nothing it holds.
TEST(References, ReplacingATargetNeverHeldKeepsTheHeldOnes) {
  int deaths = 0;
  TwoSlots maker;
  auto* unheld = new CountedTarget(&deaths);
  auto* held = new CountedTarget(&deaths);
  maker.fill(0, unheld);
  ASSERT_EQ(REF_SUCCEED, maker.ReplaceReference(1, held));
  EXPECT_EQ(REF_SUCCEED, maker.ReplaceReference(0, nullptr, FALSE));
  EXPECT_EQ(0, deaths);
  maker.ReplaceReference(1, nullptr);
  EXPECT_EQ(1, deaths) << "the held target went with its last reference";
  unheld->DeleteThis();
}

TEST(References, AnotherRealDependentKeepsTheOldTargetAlive) {
  TwoSlots a;
  TwoSlots b;
  auto* shared = new CountedTarget;
  AnimHandle handle = Animatable::GetHandleByAnim(shared);
  a.ReplaceReference(0, shared);
  b.ReplaceReference(0, shared);
  a.DeleteAllRefsFromMe();
  EXPECT_TRUE(alive(handle));
  EXPECT_EQ(nullptr, a.GetReference(0));
  b.DeleteReference(0);
  EXPECT_FALSE(alive(handle));
}

TEST(References, DeleteAllRefsFromMeLetsEverySlotGo) {
  int deaths = 0;
  TwoSlots maker;
  maker.ReplaceReference(0, new CountedTarget(&deaths));
  maker.ReplaceReference(1, new CountedTarget(&deaths));
  EXPECT_EQ(REF_SUCCEED, maker.DeleteAllRefsFromMe());
  EXPECT_EQ(2, deaths);
  EXPECT_EQ(nullptr, maker.GetReference(0));
  EXPECT_EQ(nullptr, maker.GetReference(1));
}

TEST(References, AMakerDestroyedWithoutLettingGoIsNoLongerADependent) {
  int deaths = 0;
  auto* target = new CountedTarget(&deaths);
  MessageRecorder survivor(target);
  {
    // Its class does not call DeleteAllRefsFromMe: the base classes still clean up.
    struct Careless : ReferenceMaker {
      RefTargetHandle slot = nullptr;
      int NumRefs() override { return 1; }
      RefTargetHandle GetReference(int) override { return slot; }
      void SetReference(int, RefTargetHandle t) override { slot = t; }
    } careless;
    careless.ReplaceReference(0, target);
  }
  EXPECT_EQ(0, deaths);  // the recorder still depends on it
  target->NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
  EXPECT_EQ(std::vector<RefMessage>{REFMSG_CHANGE}, survivor.codes());
  target->DeleteThis();
}

TEST(References, DependentsHearTheSenderPartAndMessage) {
  CountedTarget target;
  MessageRecorder first(&target);
  MessageRecorder second(&target);
  target.NotifyDependents(Interval(0, 10), 0x4, REFMSG_MOUSE_CYCLE_STARTED, NOTIFY_ALL, FALSE);
  for (MessageRecorder* recorder : {&first, &second}) {
    ASSERT_EQ(1u, recorder->received.size());
    EXPECT_EQ(REFMSG_MOUSE_CYCLE_STARTED, recorder->received[0].message);
    EXPECT_EQ(&target, recorder->received[0].sender);
    EXPECT_EQ(PartID{0x4}, recorder->received[0].part);
    EXPECT_FALSE(recorder->received[0].propagate);
  }
  // A named sender is passed on as such.
  CountedTarget other;
  target.NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE, NOTIFY_ALL, TRUE, &other);
  EXPECT_EQ(&other, first.received.back().sender);
}

TEST(References, MessagesPropagateThroughDependentsThatAreTargetsUnlessStopped) {
  CountedTarget leaf;
  CountedTarget middle;
  middle.ReplaceReference(0, &leaf, FALSE);
  MessageRecorder top(&middle);

  leaf.NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
  EXPECT_EQ(std::vector<RefMessage>{REFMSG_CHANGE}, middle.heard);
  ASSERT_EQ(1u, top.received.size());
  EXPECT_EQ(&middle, top.received[0].sender);  // each level names itself

  leaf.NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE, NOTIFY_ALL, FALSE);
  EXPECT_EQ(1u, top.received.size());  // not propagated

  middle.answer = REF_STOP;
  leaf.NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
  EXPECT_EQ(3u, middle.heard.size());
  EXPECT_EQ(1u, top.received.size());
  middle.ReplaceReference(0, nullptr, FALSE);
}

TEST(References, TheSuperClassFilterPicksDependents) {
  struct Controller : MessageRecorder {
    using MessageRecorder::MessageRecorder;
    SClass_ID SuperClassID() override { return 0x9008; }
  };
  CountedTarget target;
  MessageRecorder plain(&target);
  Controller controller(&target);
  target.NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE, 0x9008);
  EXPECT_TRUE(plain.received.empty());
  EXPECT_EQ(1u, controller.received.size());
}

TEST(References, ADeletedTargetTellsItsDependentsAndClearsTheirReferences) {
  TwoSlots maker;
  auto* target = new CountedTarget;
  maker.ReplaceReference(0, target);
  maker.ReplaceReference(1, target);
  MessageRecorder recorder(target);
  target->DeleteThis();
  EXPECT_EQ(nullptr, maker.GetReference(0));
  EXPECT_EQ(nullptr, maker.GetReference(1));
  EXPECT_EQ(nullptr, recorder.watched());
  ASSERT_EQ(1u, recorder.received.size());
  EXPECT_EQ(REFMSG_TARGET_DELETED, recorder.received[0].message);
}

TEST(References, ATargetLetGoWhileItSendsIsDeletedOnceItHasFinished) {
  // A dependent that lets its target go when it hears of a change.
  struct LetGoOnChange : ReferenceMaker {
    RefTargetHandle slot = nullptr;
    bool targetAliveAfterwards = false;
    int NumRefs() override { return 1; }
    RefTargetHandle GetReference(int) override { return slot; }
    void SetReference(int, RefTargetHandle t) override { slot = t; }
    RefResult NotifyRefChanged(const Interval&, RefTargetHandle hTarget, PartID&, RefMessage message, BOOL) override {
      if (message == REFMSG_CHANGE && hTarget == slot) {
        AnimHandle handle = Animatable::GetHandleByAnim(slot);
        DeleteReference(0);
        targetAliveAfterwards = Animatable::GetAnimByHandle(handle) != nullptr;
      }
      return REF_SUCCEED;
    }
  };
  // A weak watcher registered after it, which must still hear the message.
  struct Watcher : HostSDK::SingleWeakRefMaker {
    std::vector<RefMessage> heard;
    RefResult NotifyRefChanged(const Interval& interval, RefTargetHandle hTarget, PartID& part, RefMessage message,
                               BOOL propagate) override {
      heard.push_back(message);
      return SingleWeakRefMaker::NotifyRefChanged(interval, hTarget, part, message, propagate);
    }
  };
  int deaths = 0;
  auto* target = new CountedTarget(&deaths);
  LetGoOnChange owner;
  Watcher watcher;
  owner.ReplaceReference(0, target);
  watcher.SetRef(target);
  target->NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
  EXPECT_TRUE(owner.targetAliveAfterwards);
  EXPECT_EQ(1, deaths);
  EXPECT_EQ((std::vector<RefMessage>{REFMSG_CHANGE, REFMSG_TARGET_DELETED}), watcher.heard);
  EXPECT_EQ(nullptr, watcher.GetRef());
}

}  // namespace
