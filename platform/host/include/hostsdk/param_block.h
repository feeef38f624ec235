// Parameter blocks: typed parameters that a plug-in class declares once, in a block descriptor, and that
// every instance of the class keeps in a block of its own, installed as one of its references.
#pragma once

#include <vector>

#include "hostsdk/geometry.h"
#include "hostsdk/interval.h"
#include "hostsdk/param_types.h"
#include "hostsdk/reference.h"
#include "hostsdk/wstr.h"

class ClassDesc2;
class INode;

typedef short BlockID;
typedef short ParamID;

// Block flag: the owner's class descriptor makes the block in MakeAutoParamBlocks and installs it as the
// owner's reference given in the declaration.
inline constexpr int P_AUTO_CONSTRUCT = 2;

// Markers of a block declaration list. They travel through the variadic list as int.
inline constexpr int p_default = static_cast<int>(0xC0000501u);
inline constexpr int p_end = static_cast<int>(0xC0000500u);

// One declared parameter. A parameter without a declared default starts as 0, the identity matrix, the
// empty string or no node.
struct HOSTSDK_API ParamDef {
  ParamID ID = 0;
  WStr int_name;
  ParamType2 type = TYPE_FLOAT;
  int flags = 0;
  StringResID local_name = 0;
  float defaultFloat = 0.0f;
  int defaultInt = 0;
  WStr defaultString;
};

// The declaration of a block. Building it registers it with its class descriptor; destroying it takes it
// out again. A descriptor destroyed first leaves the block descriptor without one (cd null).
class HOSTSDK_API ParamBlockDesc2 : public HostHeapOperators {
 public:
  // The declaration list after `flags`: with P_AUTO_CONSTRUCT first the owner's reference index (int);
  // then per parameter its id (int), internal name (const MCHAR*), type code (int), flags (int) and
  // localised name (int), optionally p_default and the default (a double for TYPE_FLOAT, an int for
  // TYPE_INT, a const MCHAR* for TYPE_STRING), then p_end; then p_end closes the list. Types other than
  // float, integer, string, matrix and node, defaults of matrices and nodes, and unknown markers throw
  // std::invalid_argument.
  ParamBlockDesc2(BlockID id, const MCHAR* int_name, StringResID local_name, ClassDesc2* cd, int flags, ...);
  ~ParamBlockDesc2();
  ParamBlockDesc2(const ParamBlockDesc2&) = delete;
  ParamBlockDesc2& operator=(const ParamBlockDesc2&) = delete;

  int Count() const { return static_cast<int>(paramdefs.size()); }
  // The parameter of that id, or null.
  const ParamDef* GetParamDef(ParamID paramId) const;
  // The declaration index of the parameter, or -1.
  int IDtoIndex(ParamID paramId) const;

  BlockID ID;
  WStr int_name;
  StringResID local_name;
  ClassDesc2* cd;
  int flags;
  int ref_no = -1;  // the owner's reference index of an auto-constructed block
  std::vector<ParamDef> paramdefs;
};

// A block of parameter values. Parameters hold one value for all times: reads leave the validity interval
// as it is (they intersect it with FOREVER). Reads and writes of an unknown id, of a table index other
// than 0 or of another type answer FALSE and change nothing. A write puts an undo record while theHold is
// holding and tells the block's dependents REFMSG_CHANGE. A node parameter is a weak reference of the
// block: it does not keep the node alive and reads null once the node is deleted.
class HOSTSDK_API IParamBlock2 : public ReferenceTarget {
 public:
  virtual BlockID ID() = 0;
  virtual ParamBlockDesc2* GetDesc() = 0;

  virtual BOOL GetValue(ParamID id, TimeValue t, float& v, Interval& ivalid, int tabIndex = 0) = 0;
  virtual BOOL GetValue(ParamID id, TimeValue t, int& v, Interval& ivalid, int tabIndex = 0) = 0;
  virtual BOOL GetValue(ParamID id, TimeValue t, Matrix3& v, Interval& ivalid, int tabIndex = 0) = 0;
  // The text stays valid until the parameter is written again or the block is deleted.
  virtual BOOL GetValue(ParamID id, TimeValue t, const MCHAR*& v, Interval& ivalid, int tabIndex = 0) = 0;
  virtual BOOL GetValue(ParamID id, TimeValue t, INode*& v, Interval& ivalid, int tabIndex = 0) = 0;

  virtual BOOL SetValue(ParamID id, TimeValue t, float v, int tabIndex = 0) = 0;
  virtual BOOL SetValue(ParamID id, TimeValue t, int v, int tabIndex = 0) = 0;
  virtual BOOL SetValue(ParamID id, TimeValue t, const Matrix3& v, int tabIndex = 0) = 0;
  // Null stores the empty string.
  virtual BOOL SetValue(ParamID id, TimeValue t, const MCHAR* v, int tabIndex = 0) = 0;
  virtual BOOL SetValue(ParamID id, TimeValue t, INode* v, int tabIndex = 0) = 0;
};

// A new block of the descriptor's parameters at their defaults; null for a null descriptor.
HOSTSDK_API IParamBlock2* CreateParameterBlock2(ParamBlockDesc2* pbd);
