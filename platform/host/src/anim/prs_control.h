// The host's position/rotation/scale transform controller, class (PRS_CONTROL_CLASS_ID, 0).
#pragma once

#include <hostsdk/control.h>

#include <map>

namespace animcore {

// What the controller holds: its value when it has no keys, and its keys by time.
struct PrsState {
  AffineParts value;
  std::map<TimeValue, AffineParts> keys;
};

// Keeps a local transform as position, rotation and scale. Edits come as set-transform packets;
// while animate mode is on they make a key at the edit's time, otherwise they change the value at
// all times (with keys, every key takes the same change). Between keys the parts are blended
// linearly (the rotation along the shorter arc); before the first key and after the last the
// nearest key holds. Edits made while theHold is holding can be undone.
class PrsControl : public Control {
 public:
  SClass_ID SuperClassID() override;
  Class_ID ClassID() override;
  void GetClassName(WStr& s, bool localized = true) override;
  BOOL IsAnimated() override;
  BOOL IsKeyable() override;

  void GetValue(TimeValue t, void* val, Interval& valid, GetSetMethod method = CTRL_ABSOLUTE) override;
  void SetValue(TimeValue t, void* val, int commit = 1, GetSetMethod method = CTRL_ABSOLUTE) override;
  // Takes over the other controller's local transform at time 0, without keys.
  void Copy(Control* from) override;
  RefTargetHandle Clone(RemapDir& remap) override;

  const PrsState& state() const { return state_; }
  // Replaces the whole state (undo and redo) and tells the dependents.
  void restore(const PrsState& state);

 private:
  AffineParts partsAt(TimeValue t, Interval& valid) const;
  PrsState edited(TimeValue t, const AffineParts& before, const AffineParts& after) const;
  // Records the current state for undo when holding, then takes `next`.
  void commit(PrsState next);

  PrsState state_;
};

}  // namespace animcore
