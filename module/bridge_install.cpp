#include "module/bridge_install.h"

#include <cstring>
#include <new>

#include "bridge/native_bridge.h"

NativeBridge* bridgeInstance = nullptr;

namespace {

// The bridge lives on the host heap with its bytes zero-filled before construction.
NativeBridge* createBridge() {
  void* memory = HostHeapOperators::operator new(sizeof(NativeBridge));
  std::memset(memory, 0, sizeof(NativeBridge));
  try {
    return new (memory) NativeBridge();
  } catch (...) {
    HostHeapOperators::operator delete(memory);
    throw;
  }
}

}  // namespace

void installBridge() {
  if (!bridgeInstance) {
    bridgeInstance = createBridge();
    if (!GetCOREInterface(bridgeInterfaceId)) RegisterCOREInterface(bridgeInstance);
  }
  define_system_global_replace(L"VLXRNativeBridge", getBridgeGlobal, nullptr);
  define_system_global_replace(L"VLXRNativeBridgeInterface", getBridgeGlobal, nullptr);
}

// Defined only once the bridge exists, so there is always a bridge to register again.
Value* getBridgeGlobal() {
  FPInterface* found = GetCOREInterface(bridgeInterfaceId);
  if (!found) {
    RegisterCOREInterface(bridgeInstance);
    found = GetCOREInterface(bridgeInterfaceId);
    if (!found) return &undefined;
  }
  return new FPInterfaceValue(found);
}
