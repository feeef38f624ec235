#include "anim/ref_messages.h"
#include "hostctl/references.h"

namespace hostctl {

MessageRecorder::MessageRecorder(RefTargetHandle target) { watch(target); }

MessageRecorder::~MessageRecorder() { watch(nullptr); }

void MessageRecorder::watch(RefTargetHandle target) { ReplaceReference(0, target, FALSE); }

std::vector<RefMessage> MessageRecorder::codes() const {
  std::vector<RefMessage> messages;
  for (const Received& entry : received) messages.push_back(entry.message);
  return messages;
}

int MessageRecorder::NumRefs() { return 1; }

RefTargetHandle MessageRecorder::GetReference(int i) { return i == 0 ? target_ : nullptr; }

void MessageRecorder::SetReference(int i, RefTargetHandle target) {
  if (i == 0) target_ = target;
}

RefResult MessageRecorder::NotifyRefChanged(const Interval&, RefTargetHandle hTarget, PartID& partID,
                                            RefMessage message, BOOL propagate) {
  received.push_back({message, hTarget, partID, propagate});
  return answer;
}

bool refMessagesDisabled() { return animcore::refMessagesDisabled(); }

}  // namespace hostctl
