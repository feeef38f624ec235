// A plug-in class of the tests: a descriptor declaring one block of every parameter type, and a
// controller whose only reference is that block.
#pragma once

#include <hostsdk/hostsdk.h>

#include <vector>

inline constexpr BlockID settingsBlockId = 7;
enum SettingsParam : ParamID { weightParam = 1, countParam = 2, labelParam = 3, placementParam = 4, targetParam = 5 };

class OwnerDesc : public ClassDesc2 {
 public:
  int IsPublic() override { return 1; }
  // A new BlockOwner; each call's loading flag is recorded.
  void* Create(BOOL loading) override;
  const MCHAR* ClassName() override { return L"Block Owner"; }
  const MCHAR* NonLocalizedClassName() override { return L"Block Owner"; }
  SClass_ID SuperClassID() override { return CTRL_MATRIX3_CLASS_ID; }
  Class_ID ClassID() override { return {0x0B10C, 0x0A11}; }
  const MCHAR* Category() override { return L""; }

  std::vector<BOOL> createCalls;
};

// The block "settings", auto-constructed as reference 0: weight (float 2.5), count (integer 3), label
// (string "none"), placement (matrix), target (node).
class SettingsDesc : public ParamBlockDesc2 {
 public:
  explicit SettingsDesc(ClassDesc2* owner);
};

// A transform controller whose value is its block's placement.
class BlockOwner : public Control {
 public:
  BlockOwner(OwnerDesc& desc, int references);
  ~BlockOwner() override;

  SClass_ID SuperClassID() override { return desc_.SuperClassID(); }
  Class_ID ClassID() override { return desc_.ClassID(); }
  int NumRefs() override { return static_cast<int>(references_.size()); }
  RefTargetHandle GetReference(int i) override;
  IParamBlock2* block() { return static_cast<IParamBlock2*>(GetReference(0)); }

  void GetValue(TimeValue t, void* val, Interval& valid, GetSetMethod method = CTRL_ABSOLUTE) override;
  void SetValue(TimeValue, void*, int = 1, GetSetMethod = CTRL_ABSOLUTE) override {}

 protected:
  void SetReference(int i, RefTargetHandle target) override;

 private:
  OwnerDesc& desc_;
  std::vector<RefTargetHandle> references_;
};
