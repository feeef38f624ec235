#include <hostsdk/reference.h>
#include <hostsdk/remap_dir.h>

#include <algorithm>

#include "anim/ref_messages.h"

ReferenceTarget::ReferenceTarget() = default;

ReferenceTarget::~ReferenceTarget() {
  // A dependent may drop out, or destroy itself, while it hears of the deletion: each one is looked
  // up again before it is told and before its references are cleared.
  std::vector<ReferenceMaker*> dependents = dependents_;
  for (ReferenceMaker* maker : dependents) {
    if (!hasDependent(maker)) continue;
    PartID part = PART_ALL;
    maker->NotifyRefChanged(FOREVER, this, part, REFMSG_TARGET_DELETED, FALSE);
    if (hasDependent(maker)) maker->dropTarget(this);
  }
}

BOOL ReferenceTarget::IsRefTarget() { return TRUE; }

RefResult ReferenceTarget::NotifyDependents(const Interval& changeInt, PartID partID, RefMessage message,
                                            SClass_ID sclass, BOOL propagate, RefTargetHandle hTarget) {
  if (animcore::refMessagesDisabled()) return REF_SUCCEED;
  RefTargetHandle sender = hTarget ? hTarget : this;
  ++sending_;
  try {
    std::vector<ReferenceMaker*> dependents = dependents_;
    for (ReferenceMaker* maker : dependents) {
      if (!hasDependent(maker)) continue;  // let go, or destroyed, by an earlier dependent
      if (sclass != NOTIFY_ALL && maker->SuperClassID() != sclass) continue;
      PartID part = partID;
      RefResult answer = maker->NotifyRefChanged(changeInt, sender, part, message, propagate);
      if (propagate && answer != REF_STOP && hasDependent(maker) && maker->IsRefTarget()) {
        static_cast<ReferenceTarget*>(maker)->NotifyDependents(changeInt, part, message, sclass, propagate);
      }
    }
  } catch (...) {
    // A dependent's error goes on to the sender, and the sending still ends: a deletion that waited
    // for it happens now rather than never.
    finishSending();
    throw;
  }
  finishSending();
  return REF_SUCCEED;
}

void ReferenceTarget::finishSending() {
  if (--sending_ == 0 && deleteWhenQuiet_) {
    deleteWhenQuiet_ = false;
    deleteIfUnreferenced();
  }
}

RefTargetHandle ReferenceTarget::Clone(RemapDir&) { return nullptr; }

void ReferenceTarget::BaseClone(ReferenceTarget* from, ReferenceTarget* to, RemapDir& remap) {
  if (from && to) remap.AddEntry(from, to);
}

bool ReferenceTarget::hasDependent(ReferenceMaker* maker) const {
  return std::find(dependents_.begin(), dependents_.end(), maker) != dependents_.end();
}

bool ReferenceTarget::hasRealDependents() {
  return std::any_of(dependents_.begin(), dependents_.end(),
                     [this](ReferenceMaker* maker) { return maker->IsRealDependency(this); });
}

void ReferenceTarget::addDependent(ReferenceMaker* maker) {
  if (!hasDependent(maker)) dependents_.push_back(maker);
}

void ReferenceTarget::removeDependent(ReferenceMaker* maker) { std::erase(dependents_, maker); }

void ReferenceTarget::deleteIfUnreferenced() {
  if (hasRealDependents()) return;
  if (sending_ > 0) {
    deleteWhenQuiet_ = true;
    return;
  }
  DeleteThis();
}
