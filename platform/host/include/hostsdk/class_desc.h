// Class descriptors: how a plug-in module names its classes to the host and creates their instances.
#pragma once

#include <vector>

#include "hostsdk/heap.h"
#include "hostsdk/types.h"

class ParamBlockDesc2;
class ReferenceMaker;

typedef ULONG SClass_ID;

class Class_ID {
 public:
  constexpr Class_ID() = default;
  constexpr Class_ID(ULONG a, ULONG b) : a_(a), b_(b) {}

  constexpr ULONG PartA() const { return a_; }
  constexpr ULONG PartB() const { return b_; }
  constexpr bool operator==(const Class_ID& other) const { return a_ == other.a_ && b_ == other.b_; }
  constexpr bool operator!=(const Class_ID& other) const { return !(*this == other); }

 private:
  ULONG a_ = 0;
  ULONG b_ = 0;
};

class HOSTSDK_API ClassDesc : public HostHeapOperators {
 public:
  virtual ~ClassDesc();
  virtual int IsPublic() = 0;
  virtual void* Create(BOOL loading = FALSE) = 0;
  virtual const MCHAR* ClassName() = 0;
  virtual const MCHAR* NonLocalizedClassName() = 0;
  virtual SClass_ID SuperClassID() = 0;
  virtual Class_ID ClassID() = 0;
  virtual const MCHAR* Category() = 0;
  virtual const MCHAR* InternalName() { return nullptr; }
  virtual HINSTANCE HInstance() { return nullptr; }
};

// A class descriptor that keeps the parameter block descriptors of its class.
class HOSTSDK_API ClassDesc2 : public ClassDesc {
 public:
  ClassDesc2();
  // The block descriptors still registered lose their descriptor (their cd becomes null).
  ~ClassDesc2() override;
  ClassDesc2(const ClassDesc2&) = delete;
  ClassDesc2& operator=(const ClassDesc2&) = delete;

  // Block descriptors register themselves when they are built, in that order.
  void AddParamBlockDesc(ParamBlockDesc2* pbd);
  void RemoveParamBlockDesc(ParamBlockDesc2* pbd);
  int NumParamBlockDescs();
  // Null for an index or id without a block descriptor.
  ParamBlockDesc2* GetParamBlockDesc(int i);
  ParamBlockDesc2* GetParamBlockDescByID(short id);

  // For every auto-construct block descriptor, a new block installed as owner's reference ref_no. A block
  // that the owner does not take (an index outside its references) is deleted again.
  void MakeAutoParamBlocks(ReferenceMaker* owner);

 private:
  std::vector<ParamBlockDesc2*> blockDescs_;
};
