#include <hostsdk/weak_reference.h>

namespace HostSDK {

SingleWeakRefMaker::SingleWeakRefMaker() = default;

SingleWeakRefMaker::~SingleWeakRefMaker() { SetRef(nullptr); }

void SingleWeakRefMaker::SetRef(RefTargetHandle target) { ReplaceReference(0, target, FALSE); }

RefTargetHandle SingleWeakRefMaker::GetRef() const { return target_; }

int SingleWeakRefMaker::NumRefs() { return 1; }

RefTargetHandle SingleWeakRefMaker::GetReference(int i) { return i == 0 ? target_ : nullptr; }

BOOL SingleWeakRefMaker::IsRealDependency(ReferenceTarget*) { return FALSE; }

void SingleWeakRefMaker::SetReference(int i, RefTargetHandle target) {
  if (i == 0) target_ = target;
}

RefResult SingleWeakRefMaker::NotifyRefChanged(const Interval&, RefTargetHandle, PartID&, RefMessage, BOOL) {
  return REF_SUCCEED;
}

}  // namespace HostSDK
