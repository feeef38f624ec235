// Control of the reference system for tests: a dependent that records what it hears, the state of
// reference message suspension, and the number of animatables alive.
#pragma once

#include <hostsdk/reference.h>

#include <cstddef>
#include <vector>

namespace hostctl {

// A dependent of one target (reference 0) that records every message it receives. It is a real
// dependency, so it keeps the target alive, but letting go of it (watch, destruction) never deletes
// the target.
class HOSTSDK_API MessageRecorder : public ReferenceMaker {
 public:
  struct Received {
    RefMessage message;
    RefTargetHandle sender;
    PartID part;
    BOOL propagate;
  };

  explicit MessageRecorder(RefTargetHandle target = nullptr);
  ~MessageRecorder() override;

  void watch(RefTargetHandle target);
  RefTargetHandle watched() const { return target_; }
  // The messages alone, in the order received.
  std::vector<RefMessage> codes() const;

  int NumRefs() override;
  RefTargetHandle GetReference(int i) override;

  std::vector<Received> received;
  // What NotifyRefChanged answers (REF_STOP keeps messages from going further).
  RefResult answer = REF_SUCCEED;

 protected:
  void SetReference(int i, RefTargetHandle target) override;
  RefResult NotifyRefChanged(const Interval& changeInt, RefTargetHandle hTarget, PartID& partID, RefMessage message,
                             BOOL propagate) override;

 private:
  RefTargetHandle target_ = nullptr;
};

// Whether DisableRefMsgs is in force.
HOSTSDK_API bool refMessagesDisabled();

// The animatables made and not yet destroyed, in the scene or not. The handle directory keeps a
// pointer to each, so the leak checker never reports one left behind: tests compare this count instead.
HOSTSDK_API std::size_t liveAnimatableCount();

}  // namespace hostctl
