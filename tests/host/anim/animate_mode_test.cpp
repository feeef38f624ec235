#include <hostsdk/animate_mode.h>
#include <hostsdk/hold.h>

#include "anim_testing.h"
#include "hostctl/references.h"

namespace {

using AnimateMode = AnimTest;

TEST_F(AnimateMode, SuspensionsNestAndNeverSwitchTheModeOn) {
  EXPECT_FALSE(Animating());
  SuspendAnimate();
  AnimateOn();
  EXPECT_FALSE(Animating());
  ResumeAnimate();
  EXPECT_TRUE(Animating());
  ResumeAnimate();  // unmatched: ignored
  SuspendAnimate();
  EXPECT_FALSE(Animating());
  ResumeAnimate();
  AnimateOff();
  EXPECT_FALSE(Animating());
}

TEST_F(AnimateMode, AnimateSuspendSuspendsWhatItIsAskedToAndRestoresItOnce) {
  struct Case {
    BOOL hold;
    BOOL refMsgs;
    BOOL animateOff;
  } cases[] = {{FALSE, FALSE, FALSE}, {TRUE, TRUE, FALSE}, {FALSE, FALSE, TRUE}, {TRUE, FALSE, TRUE}};
  for (const Case& c : cases) {
    AnimateOn();
    theHold.Begin();
    {
      AnimateSuspend suspend(c.hold, c.refMsgs, c.animateOff);
      EXPECT_FALSE(Animating());
      EXPECT_EQ(c.hold, theHold.IsSuspended());
      EXPECT_EQ(c.refMsgs != FALSE, hostctl::refMessagesDisabled());
      // Only an animate mode switched off stays off through a resumption inside the scope.
      ResumeAnimate();
      EXPECT_EQ(c.animateOff == FALSE, Animating() != FALSE);
      SuspendAnimate();
      suspend.Resume();
      EXPECT_TRUE(Animating());
      EXPECT_FALSE(theHold.IsSuspended());
      EXPECT_FALSE(hostctl::refMessagesDisabled());
    }
    // The destructor after Resume undoes nothing twice.
    EXPECT_TRUE(Animating());
    SuspendAnimate();
    { AnimateSuspend suspend(c.hold, c.refMsgs, c.animateOff); }
    EXPECT_FALSE(Animating());  // the outer suspension is still in force
    ResumeAnimate();
    EXPECT_TRUE(Animating());
    theHold.Cancel();
  }
}

// Outer suspensions stay in force after an inner scope ends, whether or not it was resumed first.
TEST_F(AnimateMode, AnimateSuspendKeepsOuterSuspensions) {
  for (const bool resumedFirst : {false, true}) {
    AnimateOn();
    theHold.Begin();
    theHold.Suspend();
    DisableRefMsgs();
    SuspendAnimate();
    {
      AnimateSuspend suspend(TRUE, TRUE, FALSE);
      if (resumedFirst) suspend.Resume();
    }
    EXPECT_TRUE(theHold.IsSuspended()) << resumedFirst;
    EXPECT_TRUE(hostctl::refMessagesDisabled()) << resumedFirst;
    EXPECT_FALSE(Animating()) << resumedFirst;
    ResumeAnimate();
    EnableRefMsgs();
    theHold.Resume();
    EXPECT_TRUE(theHold.Holding());
    theHold.Cancel();
  }
}

}  // namespace
