// The transform controllers of a Biped's nodes: each shows one body part of the rig's driver.
#pragma once

#include <hostsdk/control.h>

#include "biped/biped_driver.h"

namespace bipedcore {

// A Biped places its nodes in world space: with either method GetValue gives the body part's world
// transform, whatever the parent's. Nodes are posed through the driver's keys, so SetValue changes
// nothing.
class BipedControl : public Control {
 public:
  BipedControl(BipedDriver* driver, PartLink part, const Matrix3& rest);

  SClass_ID SuperClassID() override;
  Class_ID ClassID() override;
  void GetClassName(WStr& s, bool localized = true) override;
  int NumRefs() override;
  RefTargetHandle GetReference(int i) override;

  void GetValue(TimeValue t, void* val, Interval& valid, GetSetMethod method = CTRL_ABSOLUTE) override;
  void SetValue(TimeValue t, void* val, int commit = 1, GetSetMethod method = CTRL_ABSOLUTE) override;

  // Null once the driver is gone.
  BipedDriver* driver() const { return driver_; }
  PartLink part() const { return part_; }

 protected:
  void SetReference(int i, RefTargetHandle target) override;

 private:
  BipedDriver* driver_ = nullptr;
  PartLink part_;
  Matrix3 rest_;
};

// The controller of the rig's root node, the body's vertical track: the one that yields the driver.
class BipedRootControl final : public BipedControl {
 public:
  BipedRootControl(BipedDriver* driver, const Matrix3& rest);

  Class_ID ClassID() override;
  void GetClassName(WStr& s, bool localized = true) override;
};

}  // namespace bipedcore
