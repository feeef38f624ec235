// Animatables: everything the host can animate, name, list and find again by handle.
#pragma once

#include "hostsdk/class_desc.h"
#include "hostsdk/heap.h"
#include "hostsdk/types.h"
#include "hostsdk/wstr.h"

class IParamBlock2;

// A pointer-sized number given to every animatable when it is constructed. Handles are never given
// twice in a run, start high and are spaced apart, so that they never look like a node's handle
// number (INode::GetHandle), which is a different thing.
typedef UINT_PTR AnimHandle;

class HOSTSDK_API Animatable : public HostHeapOperators {
 public:
  Animatable();
  virtual ~Animatable();
  Animatable(const Animatable&) = delete;
  Animatable& operator=(const Animatable&) = delete;

  virtual SClass_ID SuperClassID();
  virtual Class_ID ClassID();
  virtual void GetClassName(WStr& s, bool localized = true);

  // Sub-animatables, as the host's track view lists them. None by default.
  virtual int NumSubs();
  virtual Animatable* SubAnim(int i);
  virtual WStr SubAnimName(int i, bool localized = true);
  // By default: whether any sub-animatable is animated.
  virtual BOOL IsAnimated();

  // Parameter blocks. None by default.
  virtual int NumParamBlocks();
  virtual IParamBlock2* GetParamBlock(int i);
  virtual IParamBlock2* GetParamBlockByID(short id);

  // Destroys and frees the object; the host calls this rather than delete.
  virtual void DeleteThis();

  // The live animatable with that handle, or null for a handle never given or of one destroyed.
  static Animatable* GetAnimByHandle(AnimHandle handle);
  // The handle of anim; 0 for null.
  static AnimHandle GetHandleByAnim(Animatable* anim);

 private:
  AnimHandle handle_;
};
