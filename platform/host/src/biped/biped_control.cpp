#include "biped/biped_control.h"

namespace bipedcore {

namespace {

constexpr ULONG bipedBodyClassId = 0x9151;
constexpr ULONG bipedRootClassId = 0x9152;

}  // namespace

BipedControl::BipedControl(BipedDriver* driver, PartLink part, const Matrix3& rest) : part_(part), rest_(rest) {
  ReplaceReference(0, driver);
}

SClass_ID BipedControl::SuperClassID() { return CTRL_MATRIX3_CLASS_ID; }
Class_ID BipedControl::ClassID() { return {bipedBodyClassId, 0}; }
void BipedControl::GetClassName(WStr& s, bool) { s = L"Biped Body Part"; }
int BipedControl::NumRefs() { return 1; }
RefTargetHandle BipedControl::GetReference(int i) { return i == 0 ? driver_ : nullptr; }

void BipedControl::GetValue(TimeValue t, void* val, Interval& valid, GetSetMethod) {
  if (!val) return;
  *static_cast<Matrix3*>(val) = driver_ ? driver_->transformAt(part_, t, rest_, valid) : rest_;
}

void BipedControl::SetValue(TimeValue, void*, int, GetSetMethod) {}

void BipedControl::SetReference(int i, RefTargetHandle target) {
  if (i == 0) driver_ = static_cast<BipedDriver*>(target);
}

BipedRootControl::BipedRootControl(BipedDriver* driver, const Matrix3& rest)
    : BipedControl(driver, {BIPED_VERTICAL, 0}, rest) {}

Class_ID BipedRootControl::ClassID() { return {bipedRootClassId, 0}; }
void BipedRootControl::GetClassName(WStr& s, bool) { s = L"Biped Root"; }

}  // namespace bipedcore

IBipDriver11::~IBipDriver11() = default;

IBipDriver11* IBipDriver11::GetBipDriver11Interface(Animatable* anim) {
  auto* root = dynamic_cast<bipedcore::BipedRootControl*>(anim);
  return root ? root->driver() : nullptr;
}
