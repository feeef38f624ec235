// The host's parameter block: the values of one block, in the declaration order of its descriptor.
#pragma once

#include <hostsdk/node.h>
#include <hostsdk/param_block.h>

#include <variant>
#include <vector>

namespace params {

// One parameter's value; the alternative follows the declared type.
using ParamValue = std::variant<float, int, Matrix3, WStr, INode*>;

// Reference i is the node of parameter i when that parameter is a node, and null otherwise. The
// descriptor must outlive the block, as a class's descriptor outlives its instances.
class ParameterBlock : public IParamBlock2 {
 public:
  explicit ParameterBlock(ParamBlockDesc2& desc);
  // Lets go of its nodes without deleting them.
  ~ParameterBlock() override;

  BlockID ID() override;
  ParamBlockDesc2* GetDesc() override;

  BOOL GetValue(ParamID id, TimeValue t, float& v, Interval& ivalid, int tabIndex = 0) override;
  BOOL GetValue(ParamID id, TimeValue t, int& v, Interval& ivalid, int tabIndex = 0) override;
  BOOL GetValue(ParamID id, TimeValue t, Matrix3& v, Interval& ivalid, int tabIndex = 0) override;
  BOOL GetValue(ParamID id, TimeValue t, const MCHAR*& v, Interval& ivalid, int tabIndex = 0) override;
  BOOL GetValue(ParamID id, TimeValue t, INode*& v, Interval& ivalid, int tabIndex = 0) override;
  BOOL SetValue(ParamID id, TimeValue t, float v, int tabIndex = 0) override;
  BOOL SetValue(ParamID id, TimeValue t, int v, int tabIndex = 0) override;
  BOOL SetValue(ParamID id, TimeValue t, const Matrix3& v, int tabIndex = 0) override;
  BOOL SetValue(ParamID id, TimeValue t, const MCHAR* v, int tabIndex = 0) override;
  BOOL SetValue(ParamID id, TimeValue t, INode* v, int tabIndex = 0) override;

  int NumRefs() override;
  RefTargetHandle GetReference(int i) override;
  BOOL IsRealDependency(ReferenceTarget* target) override;
  // A block of the same descriptor and values, referring to the same nodes.
  RefTargetHandle Clone(RemapDir& remap) override;

  // The value of the parameter at declaration index `index`.
  const ParamValue& valueAt(int index) const { return values_[static_cast<size_t>(index)]; }
  // Puts a value back for undo or redo: no record, but the dependents hear of the change.
  void restoreValue(int index, const ParamValue& value);

 protected:
  void SetReference(int i, RefTargetHandle target) override;
  // The block's nodes move and change for reasons of their own; none of it is a change of the block.
  RefResult NotifyRefChanged(const Interval& changeInt, RefTargetHandle hTarget, PartID& partID, RefMessage message,
                             BOOL propagate) override;

 private:
  // The stored value of the parameter when it has type T, with ivalid intersected with FOREVER; else null.
  template <class T>
  const T* stored(ParamID id, int tabIndex, Interval& ivalid) const;
  template <class T>
  BOOL read(ParamID id, int tabIndex, Interval& ivalid, T& v) const;
  // Writes a value of the parameter's own type: an undo record first when holding, then the value, then
  // REFMSG_CHANGE to the dependents.
  BOOL write(ParamID id, int tabIndex, ParamValue value);
  int indexOf(ParamID id, int tabIndex) const;
  void store(int index, ParamValue value);

  ParamBlockDesc2& desc_;
  std::vector<ParamValue> values_;
};

}  // namespace params
