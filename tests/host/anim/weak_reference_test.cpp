#include <hostsdk/weak_reference.h>

#include "anim_testing.h"
#include "hostctl/references.h"

namespace {

// A weak watcher that records what it hears, as plug-in observers do, and hands every message on.
class Watcher : public HostSDK::SingleWeakRefMaker {
 public:
  std::vector<RefMessage> heard;

 protected:
  RefResult NotifyRefChanged(const Interval& interval, RefTargetHandle hTarget, PartID& part, RefMessage message,
                             BOOL propagate) override {
    heard.push_back(message);
    return SingleWeakRefMaker::NotifyRefChanged(interval, hTarget, part, message, propagate);
  }
};

TEST(WeakReferences, HearEveryMessageOfTheTarget) {
  CountedTarget target;
  Watcher watcher;
  watcher.SetRef(&target);
  EXPECT_EQ(&target, watcher.GetRef());
  target.NotifyDependents(FOREVER, PART_ALL, REFMSG_MOUSE_CYCLE_STARTED);
  target.NotifyDependents(FOREVER, PART_ALL, REFMSG_MOUSE_CYCLE_COMPLETED);
  target.NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
  EXPECT_EQ((std::vector<RefMessage>{REFMSG_MOUSE_CYCLE_STARTED, REFMSG_MOUSE_CYCLE_COMPLETED, REFMSG_CHANGE}),
            watcher.heard);
  watcher.SetRef(nullptr);
  target.NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
  EXPECT_EQ(3u, watcher.heard.size());
}

TEST(WeakReferences, DoNotKeepTheTargetAliveAndAreClearedWhenItDies) {
  int deaths = 0;
  auto* target = new CountedTarget(&deaths);
  Watcher watcher;
  watcher.SetRef(target);
  { hostctl::MessageRecorder owner(target); }
  EXPECT_EQ(0, deaths);  // the recorder never deletes

  // The last real dependent lets go: the watcher does not count.
  struct Owner : ReferenceMaker {
    RefTargetHandle slot = nullptr;
    int NumRefs() override { return 1; }
    RefTargetHandle GetReference(int) override { return slot; }
    void SetReference(int, RefTargetHandle t) override { slot = t; }
  } owner;
  owner.ReplaceReference(0, target);
  owner.DeleteReference(0);
  EXPECT_EQ(1, deaths);
  EXPECT_EQ(nullptr, watcher.GetRef());
  EXPECT_EQ(std::vector<RefMessage>{REFMSG_TARGET_DELETED}, watcher.heard);
}

TEST(WeakReferences, ChangingOrDroppingTheTargetNeverDeletesIt) {
  int deaths = 0;
  auto* first = new CountedTarget(&deaths);
  auto* second = new CountedTarget(&deaths);
  {
    Watcher watcher;
    watcher.SetRef(first);
    watcher.SetRef(second);
  }
  EXPECT_EQ(0, deaths);
  first->DeleteThis();
  second->DeleteThis();
  EXPECT_EQ(2, deaths);
}

}  // namespace
