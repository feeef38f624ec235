// The controller's watcher of its own reference messages: it reports the mouse cycles to script.
#pragma once

#include <hostsdk/hostsdk.h>

class LegacyInput;

// Its weak reference target is its owner, so it hears every message the controller sends to its
// dependents without keeping the controller alive.
class InputObserver : public HostSDK::SingleWeakRefMaker {
 public:
  // The controller that holds this observer; null once that controller has begun its destruction.
  LegacyInput* owner = nullptr;

 protected:
  // The start and the end of a mouse cycle go to the script function as phases 1 and 2. A script error
  // passes on to the sender of the message, and the message then goes no further.
  RefResult NotifyRefChanged(const Interval& changeInt, RefTargetHandle hTarget, PartID& partID, RefMessage message,
                             BOOL propagate) override;
};
