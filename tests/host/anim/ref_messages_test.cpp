#include <hostsdk/reference.h>

#include "anim_testing.h"
#include "hostctl/references.h"

namespace {

using RefMessageSuspension = AnimTest;

TEST_F(RefMessageSuspension, HoldsMessagesBackUntilEveryDisableIsMatched) {
  CountedTarget target;
  hostctl::MessageRecorder recorder(&target);
  DisableRefMsgs();
  DisableRefMsgs();
  EXPECT_TRUE(hostctl::refMessagesDisabled());
  target.NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
  EnableRefMsgs();
  target.NotifyDependents(FOREVER, PART_ALL, REFMSG_MOUSE_CYCLE_STARTED);
  EXPECT_TRUE(recorder.received.empty());
  EnableRefMsgs();
  EXPECT_FALSE(hostctl::refMessagesDisabled());
  // What was sent while disabled is dropped, not delivered late.
  EXPECT_TRUE(recorder.received.empty());
  target.NotifyDependents(FOREVER, PART_ALL, REFMSG_MOUSE_CYCLE_COMPLETED);
  EXPECT_EQ(std::vector<RefMessage>{REFMSG_MOUSE_CYCLE_COMPLETED}, recorder.codes());
}

TEST_F(RefMessageSuspension, AnUnmatchedEnableDoesNotPreEnableTheNextDisable) {
  CountedTarget target;
  hostctl::MessageRecorder recorder(&target);
  EnableRefMsgs();
  DisableRefMsgs();
  target.NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
  EXPECT_TRUE(recorder.received.empty());
  EnableRefMsgs();
}

TEST_F(RefMessageSuspension, ADeletionStillClearsReferencesWhileDisabled) {
  auto* target = new CountedTarget;
  hostctl::MessageRecorder recorder(target);
  DisableRefMsgs();
  target->DeleteThis();
  EnableRefMsgs();
  EXPECT_EQ(nullptr, recorder.watched());
  EXPECT_EQ(std::vector<RefMessage>{REFMSG_TARGET_DELETED}, recorder.codes());
}

}  // namespace
