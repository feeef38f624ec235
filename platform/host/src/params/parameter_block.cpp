#include "params/parameter_block.h"

#include <hostsdk/hold.h>
#include <hostsdk/remap_dir.h>

#include <utility>

#include "params/param_restore.h"

namespace params {

namespace {

ParamValue initialValue(const ParamDef& def) {
  switch (def.type) {
    case TYPE_INT:
      return def.defaultInt;
    case TYPE_STRING:
      return def.defaultString;
    case TYPE_MATRIX3:
      return Matrix3(1);
    case TYPE_INODE:
      return static_cast<INode*>(nullptr);
    default:
      return def.defaultFloat;
  }
}

}  // namespace

ParameterBlock::ParameterBlock(ParamBlockDesc2& desc) : desc_(desc) {
  values_.reserve(desc.paramdefs.size());
  for (const ParamDef& def : desc.paramdefs) values_.push_back(initialValue(def));
}

ParameterBlock::~ParameterBlock() {
  for (int index = 0; index < NumRefs(); ++index) {
    if (GetReference(index)) ReplaceReference(index, nullptr, FALSE);
  }
}

BlockID ParameterBlock::ID() { return desc_.ID; }
ParamBlockDesc2* ParameterBlock::GetDesc() { return &desc_; }

int ParameterBlock::indexOf(ParamID id, int tabIndex) const { return tabIndex == 0 ? desc_.IDtoIndex(id) : -1; }

template <class T>
const T* ParameterBlock::stored(ParamID id, int tabIndex, Interval& ivalid) const {
  const int index = indexOf(id, tabIndex);
  const T* value = index < 0 ? nullptr : std::get_if<T>(&values_[static_cast<size_t>(index)]);
  if (value) ivalid &= FOREVER;
  return value;
}

template <class T>
BOOL ParameterBlock::read(ParamID id, int tabIndex, Interval& ivalid, T& v) const {
  const T* value = stored<T>(id, tabIndex, ivalid);
  if (!value) return FALSE;
  v = *value;
  return TRUE;
}

BOOL ParameterBlock::GetValue(ParamID id, TimeValue, float& v, Interval& ivalid, int tabIndex) {
  return read(id, tabIndex, ivalid, v);
}
BOOL ParameterBlock::GetValue(ParamID id, TimeValue, int& v, Interval& ivalid, int tabIndex) {
  return read(id, tabIndex, ivalid, v);
}
BOOL ParameterBlock::GetValue(ParamID id, TimeValue, Matrix3& v, Interval& ivalid, int tabIndex) {
  return read(id, tabIndex, ivalid, v);
}
BOOL ParameterBlock::GetValue(ParamID id, TimeValue, INode*& v, Interval& ivalid, int tabIndex) {
  return read(id, tabIndex, ivalid, v);
}

BOOL ParameterBlock::GetValue(ParamID id, TimeValue, const MCHAR*& v, Interval& ivalid, int tabIndex) {
  const WStr* text = stored<WStr>(id, tabIndex, ivalid);
  if (!text) return FALSE;
  v = text->data();
  return TRUE;
}

BOOL ParameterBlock::write(ParamID id, int tabIndex, ParamValue value) {
  const int index = indexOf(id, tabIndex);
  if (index < 0 || values_[static_cast<size_t>(index)].index() != value.index()) return FALSE;
  if (theHold.Holding()) theHold.Put(new ParamRestore(*this, index));
  store(index, std::move(value));
  NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
  return TRUE;
}

BOOL ParameterBlock::SetValue(ParamID id, TimeValue, float v, int tabIndex) { return write(id, tabIndex, v); }
BOOL ParameterBlock::SetValue(ParamID id, TimeValue, int v, int tabIndex) { return write(id, tabIndex, v); }
BOOL ParameterBlock::SetValue(ParamID id, TimeValue, const Matrix3& v, int tabIndex) { return write(id, tabIndex, v); }
BOOL ParameterBlock::SetValue(ParamID id, TimeValue, const MCHAR* v, int tabIndex) {
  return write(id, tabIndex, WStr(v));
}
BOOL ParameterBlock::SetValue(ParamID id, TimeValue, INode* v, int tabIndex) { return write(id, tabIndex, v); }

void ParameterBlock::restoreValue(int index, const ParamValue& value) {
  store(index, value);
  NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
}

// A node value is the block's reference of that index: SetReference keeps the value.
void ParameterBlock::store(int index, ParamValue value) {
  if (INode* const* node = std::get_if<INode*>(&value)) {
    ReplaceReference(index, *node, FALSE);
  } else {
    values_[static_cast<size_t>(index)] = std::move(value);
  }
}

int ParameterBlock::NumRefs() { return static_cast<int>(values_.size()); }

RefTargetHandle ParameterBlock::GetReference(int i) {
  if (i < 0 || i >= NumRefs()) return nullptr;
  INode* const* node = std::get_if<INode*>(&values_[static_cast<size_t>(i)]);
  return node ? *node : nullptr;
}

// Reached through ReplaceReference, which checks the index, and dropTarget, which stays in range.
void ParameterBlock::SetReference(int i, RefTargetHandle target) {
  ParamValue& value = values_[static_cast<size_t>(i)];
  if (std::holds_alternative<INode*>(value)) value = static_cast<INode*>(target);
}

BOOL ParameterBlock::IsRealDependency(ReferenceTarget*) { return FALSE; }

RefResult ParameterBlock::NotifyRefChanged(const Interval&, RefTargetHandle, PartID&, RefMessage, BOOL) {
  return REF_STOP;
}

RefTargetHandle ParameterBlock::Clone(RemapDir& remap) {
  auto* clone = new ParameterBlock(desc_);
  for (int index = 0; index < NumRefs(); ++index) clone->store(index, valueAt(index));
  BaseClone(this, clone, remap);
  return clone;
}

}  // namespace params

IParamBlock2* CreateParameterBlock2(ParamBlockDesc2* pbd) { return pbd ? new params::ParameterBlock(*pbd) : nullptr; }
