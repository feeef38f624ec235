#include "controller/legacy_input.h"

#include "controller/animatable_owner.h"
#include "controller/input_desc.h"
#include "controller/input_params.h"
#include "controller/legacy_input_class.h"
#include "module/static_objects.h"

namespace {

constexpr const MCHAR* blockTrackName = L"Input Parameters";

}  // namespace

LegacyInput::LegacyInput() {
  observer.owner = this;
  inputDescriptor().MakeAutoParamBlocks(this);
  if (paramBlock) {
    paramBlock->SetValue(cachedTMParam, 0, Matrix3(1));
    paramBlock->SetValue(displayOffsetParam, 0, Matrix3(1));
  }
  observer.SetRef(this);
}

LegacyInput::~LegacyInput() {
  observer.owner = nullptr;
  observer.SetRef(nullptr);
  DeleteAllRefsFromMe();
}

void LegacyInput::DeleteThis() { delete this; }

void LegacyInput::GetClassName(WStr& s, bool) { s = legacyInputClassName; }

SClass_ID LegacyInput::SuperClassID() { return CTRL_MATRIX3_CLASS_ID; }

Class_ID LegacyInput::ClassID() { return legacyInputClassId; }

int LegacyInput::NumSubs() { return 1; }

Animatable* LegacyInput::SubAnim(int i) { return i == 0 ? paramBlock : nullptr; }

WStr LegacyInput::SubAnimName(int, bool) { return blockTrackName; }

BOOL LegacyInput::IsAnimated() { return FALSE; }

int LegacyInput::NumParamBlocks() { return 1; }

IParamBlock2* LegacyInput::GetParamBlock(int i) { return i == 0 ? paramBlock : nullptr; }

IParamBlock2* LegacyInput::GetParamBlockByID(short id) { return id == inputBlockId ? paramBlock : nullptr; }

int LegacyInput::NumRefs() { return 1; }

RefTargetHandle LegacyInput::GetReference(int i) { return i == inputBlockReference ? paramBlock : nullptr; }

void LegacyInput::SetReference(int i, RefTargetHandle target) {
  if (i == inputBlockReference) paramBlock = static_cast<IParamBlock2*>(target);
}

RefResult LegacyInput::NotifyRefChanged(const Interval&, RefTargetHandle, PartID&, RefMessage, BOOL) {
  return REF_SUCCEED;
}

RefTargetHandle LegacyInput::Clone(RemapDir& remap) {
  AnimatableOwner<LegacyInput> clone(new LegacyInput);
  clone->ReplaceReference(inputBlockReference, remap.CloneRef(paramBlock), TRUE);
  BaseClone(this, clone.get(), remap);
  return clone.release();
}

void LegacyInput::Copy(Control* from) {
  if (!from || !paramBlock) return;
  Matrix3 local;
  Interval valid = FOREVER;
  from->GetValue(0, &local, valid, CTRL_RELATIVE);
  paramBlock->SetValue(cachedTMParam, 0, local);
}

BOOL LegacyInput::IsLeaf() { return TRUE; }

BOOL LegacyInput::IsKeyable() { return FALSE; }
