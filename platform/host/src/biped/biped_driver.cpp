#include "biped/biped_driver.h"

#include <hostsdk/script/errors.h>

#include <iterator>

#include "biped/biped_control.h"

namespace bipedcore {

namespace {

constexpr ULONG bipedDriverClassId = 0x9150;

}  // namespace

BipedDriver::~BipedDriver() = default;

Class_ID BipedDriver::ClassID() { return {bipedDriverClassId, 0}; }
void BipedDriver::GetClassName(WStr& s, bool) { s = L"Biped Driver"; }

BOOL BipedDriver::GetPartAndLink(INode* node, int& partId, int& link) {
  auto* control = dynamic_cast<BipedControl*>(node ? node->GetTMController() : nullptr);
  if (!control || control->driver() != this) return FALSE;
  partId = control->part().partId;
  link = control->part().link;
  return TRUE;
}

void BipedDriver::BeginKeyBatch() {
  calls_.push_back({.kind = hostctl::BipedKeyCall::Kind::begin});
  ++openBatches_;
}

void BipedDriver::EndKeyBatch() {
  calls_.push_back({.kind = hostctl::BipedKeyCall::Kind::end});
  if (openBatches_ == 0) {
    ++unmatchedEnds_;
    return;
  }
  if (--openBatches_ == 0 && changedInBatch_) {
    changedInBatch_ = false;
    keysChanged();
  }
}

void BipedDriver::SetPartKey(TimeValue t, const Matrix3& tm, int partId, int link) {
  calls_.push_back({hostctl::BipedKeyCall::Kind::write, t, partId, link, tm});
  if (writesBeforeFailure_ == 0) {
    writesBeforeFailure_ = -1;
    throw RuntimeError(L"Biped key write failed");
  }
  if (writesBeforeFailure_ > 0) --writesBeforeFailure_;
  keys_[{partId, link}][t] = tm;
  keysChanged();
}

Matrix3 BipedDriver::transformAt(PartLink part, TimeValue t, const Matrix3& rest, Interval& valid) const {
  const auto track = keys_.find(part);
  if (track == keys_.end()) return rest;
  const auto& keys = track->second;
  auto next = keys.upper_bound(t);
  if (next == keys.begin()) {
    valid &= Interval(TIME_NegInfinity, std::next(next) == keys.end() ? TIME_PosInfinity : std::next(next)->first - 1);
    return next->second;
  }
  const auto current = std::prev(next);
  valid &= Interval(current->first, next == keys.end() ? TIME_PosInfinity : next->first - 1);
  return current->second;
}

std::optional<Matrix3> BipedDriver::keyAt(PartLink part, TimeValue t) const {
  const auto track = keys_.find(part);
  if (track == keys_.end()) return std::nullopt;
  const auto key = track->second.find(t);
  if (key == track->second.end()) return std::nullopt;
  return key->second;
}

int BipedDriver::keyCount() const {
  size_t count = 0;
  for (const auto& track : keys_) count += track.second.size();
  return static_cast<int>(count);
}

void BipedDriver::keysChanged() {
  if (openBatches_ > 0) {
    changedInBatch_ = true;
    return;
  }
  NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
}

}  // namespace bipedcore
