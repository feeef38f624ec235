// Animate mode: while it is on, edits of keyable controllers make keys at the current time instead
// of changing the value at all times.
#pragma once

#include "hostsdk/heap.h"
#include "hostsdk/types.h"

// Nonzero while animate mode is on and not suspended. Controllers that make keys ask this.
HOSTSDK_API BOOL Animating();
HOSTSDK_API void AnimateOn();
HOSTSDK_API void AnimateOff();
// Suspend and resume animate mode, nested: Animating() answers FALSE while any suspension lasts.
HOSTSDK_API void SuspendAnimate();
HOSTSDK_API void ResumeAnimate();

// Suspends animate mode for its lifetime, and optionally more. Resume() or the destructor undoes
// exactly what the constructor did, once.
class HOSTSDK_API AnimateSuspend : public HostHeapOperators {
 public:
  // suspendHold: also suspends undo recording (theHold.Suspend).
  // suspendRefMsgs: also suspends reference messages (DisableRefMsgs).
  // turnAnimateOff: also switches animate mode off, so that a ResumeAnimate inside the scope does
  //   not bring it back; the mode it had is restored at the end.
  explicit AnimateSuspend(BOOL suspendHold = FALSE, BOOL suspendRefMsgs = FALSE, BOOL turnAnimateOff = FALSE);
  ~AnimateSuspend();
  AnimateSuspend(const AnimateSuspend&) = delete;
  AnimateSuspend& operator=(const AnimateSuspend&) = delete;

  void Resume();

 private:
  bool active_ = true;
  bool holdSuspended_;
  bool refMsgsSuspended_;
  bool animateSwitchedOff_;
  bool animateWasOn_;
};
