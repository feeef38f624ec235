// A holder of one weak reference: it hears every message its target sends to its dependents but
// does not keep the target alive, and its reference is cleared when the target is deleted.
#pragma once

#include "hostsdk/reference.h"

namespace HostSDK {

class HOSTSDK_API SingleWeakRefMaker : public ReferenceMaker {
 public:
  SingleWeakRefMaker();
  // Lets go of the target without deleting it.
  ~SingleWeakRefMaker() override;

  // Watches target instead of the current one (null: none). The old one is never deleted by this.
  void SetRef(RefTargetHandle target);
  RefTargetHandle GetRef() const;

  int NumRefs() override;
  RefTargetHandle GetReference(int i) override;
  BOOL IsRealDependency(ReferenceTarget* target) override;

 protected:
  void SetReference(int i, RefTargetHandle target) override;
  // Answers REF_SUCCEED. Classes that override it to act on the messages call it at the end.
  RefResult NotifyRefChanged(const Interval& changeInt, RefTargetHandle hTarget, PartID& partID, RefMessage message,
                             BOOL propagate) override;

 private:
  RefTargetHandle target_ = nullptr;
};

}  // namespace HostSDK
