// The remap directory of a clone operation: which clone stands for which original.
#pragma once

#include "hostsdk/heap.h"
#include "hostsdk/reference.h"

class HOSTSDK_API RemapDir : public HostHeapOperators {
 public:
  virtual ~RemapDir();

  // The clone of oldTarget: the one made earlier in this clone operation, or a new one from
  // oldTarget->Clone(*this). Null for null or for a target that cannot be cloned.
  virtual RefTargetHandle CloneRef(RefTargetHandle oldTarget) = 0;
  // The clone recorded for from, or null.
  virtual RefTargetHandle FindMapping(RefTargetHandle from) = 0;
  virtual void AddEntry(RefTargetHandle from, RefTargetHandle to) = 0;
  virtual void DeleteThis() = 0;
};

// A new, empty remap directory; free it with DeleteThis.
HOSTSDK_API RemapDir* NewRemapDir();
