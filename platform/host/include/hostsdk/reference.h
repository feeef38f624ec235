// The reference system: makers hold references to targets, targets know their dependents and tell
// them about changes, and a target goes away when its last real dependent lets it go.
#pragma once

#include <vector>

#include "hostsdk/animatable.h"
#include "hostsdk/interval.h"

class ReferenceTarget;
class RemapDir;
typedef ReferenceTarget* RefTargetHandle;

typedef int RefResult;
inline constexpr RefResult REF_FAIL = 0;
inline constexpr RefResult REF_SUCCEED = 1;
inline constexpr RefResult REF_DONTCARE = 2;
// A dependent's answer that keeps the message from going on to that dependent's own dependents.
inline constexpr RefResult REF_STOP = 3;

typedef unsigned int RefMessage;
// The target is being destroyed; the dependent's references to it are cleared right after. The
// target's own class is already gone: compare hTarget, do not call it.
inline constexpr RefMessage REFMSG_TARGET_DELETED = 0x10;
// The target's value changed.
inline constexpr RefMessage REFMSG_CHANGE = 0x21;
inline constexpr RefMessage REFMSG_MOUSE_CYCLE_STARTED = 0x140;
inline constexpr RefMessage REFMSG_MOUSE_CYCLE_COMPLETED = 0x150;

// Which part of a target changed.
typedef ULONG_PTR PartID;
inline constexpr PartID PART_ALL = ~PartID{0};

// The super class filter of NotifyDependents that lets every dependent hear the message.
inline constexpr SClass_ID NOTIFY_ALL = 0xFFFFFFF0;

class HOSTSDK_API ReferenceMaker : public Animatable {
 public:
  ReferenceMaker();
  // Lets go of every reference still held, so that no target keeps a destroyed dependent.
  ~ReferenceMaker() override;

  virtual int NumRefs();
  virtual RefTargetHandle GetReference(int i);

  // Makes reference `which` point to target: this maker becomes a dependent of target and stops
  // being one of the old target, which is then deleted when delOld is set and no real dependent is
  // left. REF_FAIL for an index outside 0..NumRefs()-1.
  RefResult ReplaceReference(int which, RefTargetHandle target, BOOL delOld = TRUE);
  // ReplaceReference(which, nullptr, TRUE).
  RefResult DeleteReference(int which);
  // Deletes every reference, from the last index down.
  RefResult DeleteAllRefsFromMe();

  // Whether this maker keeps target alive. Weak makers answer FALSE: they hear the target's
  // messages but do not count when the target checks for dependents left.
  virtual BOOL IsRealDependency(ReferenceTarget* target);
  virtual BOOL IsRefTarget();

 protected:
  // Stores target as reference i. Called by ReplaceReference and when a target dies; code changes
  // references through ReplaceReference so that the dependents stay right.
  virtual void SetReference(int i, RefTargetHandle target);
  // A message from a target this maker depends on (hTarget). When propagate is set and the answer
  // is not REF_STOP, a maker that is itself a target passes the message on to its dependents.
  virtual RefResult NotifyRefChanged(const Interval& changeInt, RefTargetHandle hTarget, PartID& partID,
                                     RefMessage message, BOOL propagate);

 private:
  friend class ReferenceTarget;

  void hold(ReferenceTarget* target);
  // Forgets one reference to target; true when none is left.
  bool release(ReferenceTarget* target);
  // target is dying: clears every reference to it.
  void dropTarget(ReferenceTarget* target);

  // One entry per reference made through ReplaceReference: a target can be referenced twice.
  std::vector<ReferenceTarget*> held_;
};

class HOSTSDK_API ReferenceTarget : public ReferenceMaker {
 public:
  ReferenceTarget();
  // Sends REFMSG_TARGET_DELETED to every dependent and clears their references to this target,
  // whether or not reference messages are disabled: no maker may keep a dangling reference.
  ~ReferenceTarget() override;

  BOOL IsRefTarget() override;

  // Sends message to every dependent (of super class sclass, or all with NOTIFY_ALL), naming
  // hTarget, or this target when hTarget is null, as the sender. Sends nothing while reference
  // messages are disabled (DisableRefMsgs): such messages are dropped, not delivered later. An
  // exception thrown by a dependent ends the sending and passes on to the caller.
  RefResult NotifyDependents(const Interval& changeInt, PartID partID, RefMessage message,
                             SClass_ID sclass = NOTIFY_ALL, BOOL propagate = TRUE, RefTargetHandle hTarget = nullptr);

  // A copy of this target whose references are the remap directory's clones of this one's. Null
  // by default: the target cannot be cloned.
  virtual RefTargetHandle Clone(RemapDir& remap);
  // The host's part of cloning, called by Clone once `to` is built: records `to` as the clone of
  // `from`, so that the remap directory answers it for every later reference to `from`.
  virtual void BaseClone(ReferenceTarget* from, ReferenceTarget* to, RemapDir& remap);

 private:
  friend class ReferenceMaker;

  bool hasDependent(ReferenceMaker* maker) const;
  bool hasRealDependents();
  void addDependent(ReferenceMaker* maker);
  void removeDependent(ReferenceMaker* maker);
  // Deletes this target when no real dependent is left; while this target is sending messages the
  // deletion waits until the outermost sending has finished.
  void deleteIfUnreferenced();
  // Ends one NotifyDependents, and carries out the deletion it held back when it was the outermost.
  void finishSending();

  std::vector<ReferenceMaker*> dependents_;
  int sending_ = 0;
  bool deleteWhenQuiet_ = false;
};

// Suspend and resume the sending of reference messages, nested: messages flow again when every
// DisableRefMsgs has had its EnableRefMsgs. An EnableRefMsgs without a DisableRefMsgs is ignored.
HOSTSDK_API void DisableRefMsgs();
HOSTSDK_API void EnableRefMsgs();
