// The driver of one Biped rig: its keys, its key batches and the record of the calls made to it.
#pragma once

#include <hostsdk/biped.h>

#include <compare>
#include <map>
#include <optional>
#include <vector>

#include "hostctl/biped_rig.h"

namespace bipedcore {

struct PartLink {
  int partId;
  int link;
  auto operator<=>(const PartLink&) const = default;
};

// The rig's controllers hold references to the driver, so it lives as long as any node of the rig, and
// they hear (and pass on to their nodes) every change of its keys.
class BipedDriver : public ReferenceTarget, public IBipDriver11 {
 public:
  ~BipedDriver() override;

  Class_ID ClassID() override;
  void GetClassName(WStr& s, bool localized = true) override;

  BOOL GetPartAndLink(INode* node, int& partId, int& link) override;
  void BeginKeyBatch() override;
  void EndKeyBatch() override;
  void SetPartKey(TimeValue t, const Matrix3& tm, int partId, int link) override;

  // The world transform of a body part at t: its key at or before t (before the first key, the first
  // one), or rest without keys. valid is narrowed to the times that give the same key.
  Matrix3 transformAt(PartLink part, TimeValue t, const Matrix3& rest, Interval& valid) const;

  // For the control API.
  std::optional<Matrix3> keyAt(PartLink part, TimeValue t) const;
  int keyCount() const;
  const std::vector<hostctl::BipedKeyCall>& calls() const { return calls_; }
  void clearCalls() { calls_.clear(); }
  int openBatches() const { return openBatches_; }
  int unmatchedEnds() const { return unmatchedEnds_; }
  void failKeyWriteAfter(int writes) { writesBeforeFailure_ = writes; }

 private:
  // Tells the rig's nodes of a key change now, or at the end of the outermost open batch.
  void keysChanged();

  std::map<PartLink, std::map<TimeValue, Matrix3>> keys_;
  std::vector<hostctl::BipedKeyCall> calls_;
  int openBatches_ = 0;
  int unmatchedEnds_ = 0;
  bool changedInBatch_ = false;
  int writesBeforeFailure_ = -1;  // negative: no failure pending
};

}  // namespace bipedcore
