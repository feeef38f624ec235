#include "bridge/native_bridge.h"

#include "bridge/bridge_binding.h"
#include "bridge/bridge_descriptor.h"
#include "bridge/bridge_operations.h"

std::atomic<NativeBridge*> runningBridge{nullptr};

NativeBridge::NativeBridge() { declareBridgeInterface(*this); }

// A bridge destroyed while bound would leave the hook, the subclassings and the fault handler with a
// pointer to freed memory, so the binding ends first (a bridge is the running one only while bound). Then
// the font manager gives every control its previous font back; the containers and strings go with the
// members.
NativeBridge::~NativeBridge() {
  if (!stopped.load(std::memory_order_relaxed)) teardownBridge(*this);
  fontStop(fontManager);
}
