#include "anim/prs_control.h"

#include <hostsdk/animate_mode.h>
#include <hostsdk/hold.h>
#include <hostsdk/remap_dir.h>

#include <iterator>

#include "anim/prs_edit.h"
#include "anim/prs_restore.h"

namespace animcore {

namespace {

AffineParts blend(const AffineParts& from, const AffineParts& to, float u) {
  return {from.translation + (to.translation - from.translation) * u, Slerp(from.rotation, to.rotation, u),
          from.scale + (to.scale - from.scale) * u};
}

}  // namespace

SClass_ID PrsControl::SuperClassID() { return CTRL_MATRIX3_CLASS_ID; }
Class_ID PrsControl::ClassID() { return {PRS_CONTROL_CLASS_ID, 0}; }
void PrsControl::GetClassName(WStr& s, bool) { s = L"Position/Rotation/Scale"; }
BOOL PrsControl::IsAnimated() { return !state_.keys.empty(); }
BOOL PrsControl::IsKeyable() { return TRUE; }

void PrsControl::GetValue(TimeValue t, void* val, Interval& valid, GetSetMethod method) {
  if (!val) return;
  auto* matrix = static_cast<Matrix3*>(val);
  Matrix3 local = ComposeAffine(partsAt(t, valid));
  *matrix = method == CTRL_RELATIVE ? local * *matrix : local;
}

void PrsControl::SetValue(TimeValue t, void* val, int, GetSetMethod method) {
  if (!val) return;
  Interval ignored = FOREVER;
  AffineParts before = partsAt(t, ignored);
  AffineParts after = applyPacket(before, *static_cast<const SetXFormPacket*>(val), method);
  commit(edited(t, before, after));
}

void PrsControl::Copy(Control* from) {
  if (!from) return;
  Matrix3 local;
  Interval valid = FOREVER;
  from->GetValue(0, &local, valid, CTRL_RELATIVE);
  commit({DecomposeAffine(local), {}});
}

RefTargetHandle PrsControl::Clone(RemapDir& remap) {
  auto* clone = new PrsControl;
  clone->state_ = state_;
  BaseClone(this, clone, remap);
  return clone;
}

void PrsControl::restore(const PrsState& state) {
  state_ = state;
  NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
}

AffineParts PrsControl::partsAt(TimeValue t, Interval& valid) const {
  const auto& keys = state_.keys;
  if (keys.empty()) return state_.value;
  auto next = keys.lower_bound(t);
  if (next == keys.begin()) {
    valid &= Interval(TIME_NegInfinity, next->first);
    return next->second;
  }
  if (next == keys.end()) {
    auto last = std::prev(next);
    valid &= Interval(last->first, TIME_PosInfinity);
    return last->second;
  }
  valid &= Interval(t, t);
  if (next->first == t) return next->second;
  auto previous = std::prev(next);
  double span = static_cast<double>(next->first) - previous->first;
  float u = static_cast<float>((static_cast<double>(t) - previous->first) / span);
  return blend(previous->second, next->second, u);
}

PrsState PrsControl::edited(TimeValue t, const AffineParts& before, const AffineParts& after) const {
  PrsState next = state_;
  if (Animating()) {
    // The first key keeps the value the controller had, at time 0, so that the edit changes the
    // animation at t and not the value at every time.
    if (next.keys.empty() && t != 0) next.keys[0] = next.value;
    next.keys[t] = after;
  } else if (next.keys.empty()) {
    next.value = after;
  } else {
    Matrix3 change = Inverse(ComposeAffine(before)) * ComposeAffine(after);
    for (auto& key : next.keys) key.second = DecomposeAffine(ComposeAffine(key.second) * change);
  }
  return next;
}

void PrsControl::commit(PrsState next) {
  if (theHold.Holding()) theHold.Put(new PrsRestore(*this));
  state_ = std::move(next);
  NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
}

}  // namespace animcore
