// The keyless transform controller: its value is "displayOffset" x "cachedTM" of its parameter block, and
// every change asked of it is handed to the script function "velmolegacyinputdispatch".
#pragma once

#include <hostsdk/hostsdk.h>

#include "controller/input_observer.h"

class LegacyInput : public Control {
 public:
  // Gets its block "main" from the class descriptor, with both matrices the identity.
  LegacyInput();
  // The observer is cut off first, so that no message reaches the script while the controller is half
  // destroyed; then the block is let go.
  ~LegacyInput() override;

  void DeleteThis() override;
  void GetClassName(WStr& s, bool localized = true) override;
  SClass_ID SuperClassID() override;
  Class_ID ClassID() override;

  int NumSubs() override;
  Animatable* SubAnim(int i) override;
  WStr SubAnimName(int i, bool localized = true) override;
  BOOL IsAnimated() override;

  int NumParamBlocks() override;
  IParamBlock2* GetParamBlock(int i) override;
  IParamBlock2* GetParamBlockByID(short id) override;

  int NumRefs() override;
  RefTargetHandle GetReference(int i) override;
  // A new controller with the remap directory's clone of the block.
  RefTargetHandle Clone(RemapDir& remap) override;

  // Takes over the other controller's local matrix at time 0 as "cachedTM"; no script is called.
  void Copy(Control* from) override;
  BOOL IsLeaf() override;
  BOOL IsKeyable() override;

  // Two block reads and one product: no script, no allocation, no change. The value holds at all times.
  void GetValue(TimeValue t, void* val, Interval& valid, GetSetMethod method = CTRL_ABSOLUTE) override;
  // Has the host's position/rotation/scale controller interpret the packet and hands the "cachedTM" that
  // would give the requested local matrix to the script function.
  void SetValue(TimeValue t, void* val, int commit = 1, GetSetMethod method = CTRL_ABSOLUTE) override;

 protected:
  void SetReference(int i, RefTargetHandle target) override;
  RefResult NotifyRefChanged(const Interval& changeInt, RefTargetHandle hTarget, PartID& partID, RefMessage message,
                             BOOL propagate) override;

 private:
  // The parameter at t; the identity while the controller has no block.
  Matrix3 blockMatrix(ParamID id, TimeValue t, Interval& valid);
  // "displayOffset" x "cachedTM" at t, read in that order.
  Matrix3 storedValue(TimeValue t, Interval& valid);

  IParamBlock2* paramBlock = nullptr;
  InputObserver observer;
};
