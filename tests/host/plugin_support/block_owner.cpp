#include "block_owner.h"

void* OwnerDesc::Create(BOOL loading) {
  createCalls.push_back(loading);
  return static_cast<Control*>(new BlockOwner(*this, 1));
}

// clang-format off
SettingsDesc::SettingsDesc(ClassDesc2* owner)
    : ParamBlockDesc2(settingsBlockId, L"settings", 0, owner, P_AUTO_CONSTRUCT,
        0,
        weightParam, L"weight", TYPE_FLOAT, 0, 0, p_default, 2.5, p_end,
        countParam, L"count", TYPE_INT, 0, 0, p_default, 3, p_end,
        labelParam, L"label", TYPE_STRING, 0, 0, p_default, L"none", p_end,
        placementParam, L"placement", TYPE_MATRIX3, 0, 0, p_end,
        targetParam, L"target", TYPE_INODE, 0, 0, p_end,
        p_end) {}
// clang-format on

BlockOwner::BlockOwner(OwnerDesc& desc, int references) : desc_(desc), references_(static_cast<size_t>(references)) {
  desc.MakeAutoParamBlocks(this);
}

BlockOwner::~BlockOwner() { DeleteAllRefsFromMe(); }

RefTargetHandle BlockOwner::GetReference(int i) {
  return i >= 0 && i < NumRefs() ? references_[static_cast<size_t>(i)] : nullptr;
}

void BlockOwner::SetReference(int i, RefTargetHandle target) {
  if (i >= 0 && i < NumRefs()) references_[static_cast<size_t>(i)] = target;
}

void BlockOwner::GetValue(TimeValue t, void* val, Interval& valid, GetSetMethod method) {
  Matrix3 placement;
  if (IParamBlock2* settings = block()) settings->GetValue(placementParam, t, placement, valid);
  auto& matrix = *static_cast<Matrix3*>(val);
  matrix = method == CTRL_RELATIVE ? placement * matrix : placement;
}
