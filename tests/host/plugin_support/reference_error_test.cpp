// Reference messages whose dependent throws: the error reaches the sender and the sending still ends.
#include <hostsdk/hostsdk.h>

#include <stdexcept>

#include "anim_testing.h"

namespace {

// A real dependent that lets go of its target when it hears a change.
class LettingGo : public ReferenceMaker {
 public:
  explicit LettingGo(RefTargetHandle target) { ReplaceReference(0, target); }
  int NumRefs() override { return 1; }
  RefTargetHandle GetReference(int i) override { return i == 0 ? target_ : nullptr; }

 protected:
  void SetReference(int i, RefTargetHandle target) override {
    if (i == 0) target_ = target;
  }
  RefResult NotifyRefChanged(const Interval&, RefTargetHandle, PartID&, RefMessage message, BOOL) override {
    if (message == REFMSG_CHANGE) DeleteReference(0);
    return REF_SUCCEED;
  }

 private:
  RefTargetHandle target_ = nullptr;
};

// A weak dependent whose every message fails.
class Failing : public HostSDK::SingleWeakRefMaker {
 protected:
  RefResult NotifyRefChanged(const Interval&, RefTargetHandle, PartID&, RefMessage message, BOOL) override {
    if (message == REFMSG_CHANGE) throw std::runtime_error("dependent failed");
    return REF_SUCCEED;
  }
};

TEST(ReferenceErrors, ReachTheSenderAndTheDeletionHeldBackStillHappens) {
  int deaths = 0;
  auto* target = new CountedTarget(&deaths);
  LettingGo owner(target);
  Failing failing;
  failing.SetRef(target);
  EXPECT_THROW(target->NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE), std::runtime_error);
  EXPECT_EQ(1, deaths);
  EXPECT_EQ(nullptr, failing.GetRef());
}

}  // namespace
