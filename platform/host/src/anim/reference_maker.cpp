#include <hostsdk/reference.h>

#include <algorithm>

ReferenceMaker::ReferenceMaker() = default;

ReferenceMaker::~ReferenceMaker() {
  // The derived parts are gone, so their reference slots cannot be asked; the bookkeeping can.
  while (!held_.empty()) {
    ReferenceTarget* target = held_.back();
    if (release(target)) target->deleteIfUnreferenced();
  }
}

int ReferenceMaker::NumRefs() { return 0; }
RefTargetHandle ReferenceMaker::GetReference(int) { return nullptr; }
void ReferenceMaker::SetReference(int, RefTargetHandle) {}

RefResult ReferenceMaker::ReplaceReference(int which, RefTargetHandle target, BOOL delOld) {
  if (which < 0 || which >= NumRefs()) return REF_FAIL;
  RefTargetHandle old = GetReference(which);
  if (old == target) return REF_SUCCEED;
  // The new target is held before the old one is let go, so that replacing a target by one it
  // keeps alive cannot delete the new one on the way.
  if (target) hold(target);
  SetReference(which, target);
  if (old) {
    release(old);
    if (delOld) old->deleteIfUnreferenced();
  }
  return REF_SUCCEED;
}

RefResult ReferenceMaker::DeleteReference(int which) { return ReplaceReference(which, nullptr, TRUE); }

RefResult ReferenceMaker::DeleteAllRefsFromMe() {
  for (int i = NumRefs() - 1; i >= 0; --i) DeleteReference(i);
  return REF_SUCCEED;
}

BOOL ReferenceMaker::IsRealDependency(ReferenceTarget*) { return TRUE; }
BOOL ReferenceMaker::IsRefTarget() { return FALSE; }

RefResult ReferenceMaker::NotifyRefChanged(const Interval&, RefTargetHandle, PartID&, RefMessage, BOOL) {
  return REF_DONTCARE;
}

void ReferenceMaker::hold(ReferenceTarget* target) {
  if (std::find(held_.begin(), held_.end(), target) == held_.end()) target->addDependent(this);
  held_.push_back(target);
}

bool ReferenceMaker::release(ReferenceTarget* target) {
  auto entry = std::find(held_.begin(), held_.end(), target);
  if (entry == held_.end()) return false;  // never held through ReplaceReference
  held_.erase(entry);
  if (std::find(held_.begin(), held_.end(), target) != held_.end()) return false;
  target->removeDependent(this);
  return true;
}

void ReferenceMaker::dropTarget(ReferenceTarget* target) {
  for (int i = 0; i < NumRefs(); ++i) {
    if (GetReference(i) == target) SetReference(i, nullptr);
  }
  std::erase(held_, target);
  target->removeDependent(this);
}
