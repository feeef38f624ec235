#include <hostsdk/animate_mode.h>
#include <hostsdk/hold.h>
#include <hostsdk/reference.h>

#include "anim/animate_state.h"

namespace {

bool animateOn = false;
int suspendDepth = 0;

}  // namespace

BOOL Animating() { return animateOn && suspendDepth == 0; }
void AnimateOn() { animateOn = true; }
void AnimateOff() { animateOn = false; }
void SuspendAnimate() { ++suspendDepth; }

void ResumeAnimate() {
  if (suspendDepth > 0) --suspendDepth;
}

namespace animcore {

void resetAnimateMode() {
  animateOn = false;
  suspendDepth = 0;
}

}  // namespace animcore

AnimateSuspend::AnimateSuspend(BOOL suspendHold, BOOL suspendRefMsgs, BOOL turnAnimateOff)
    : holdSuspended_(suspendHold),
      refMsgsSuspended_(suspendRefMsgs),
      animateSwitchedOff_(turnAnimateOff),
      animateWasOn_(animateOn) {
  SuspendAnimate();
  if (animateSwitchedOff_) AnimateOff();
  if (holdSuspended_) theHold.Suspend();
  if (refMsgsSuspended_) DisableRefMsgs();
}

AnimateSuspend::~AnimateSuspend() { Resume(); }

void AnimateSuspend::Resume() {
  if (!active_) return;
  active_ = false;
  if (refMsgsSuspended_) EnableRefMsgs();
  if (holdSuspended_) theHold.Resume();
  if (animateSwitchedOff_) animateOn = animateWasOn_;
  ResumeAnimate();
}
