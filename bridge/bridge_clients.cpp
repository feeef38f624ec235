#include "bridge/bridge_clients.h"

#include <string>

#include "bridge/bridge_binding.h"
#include "bridge/bridge_operations.h"
#include "bridge/dispatch_window.h"
#include "bridge/native_bridge.h"

namespace {

// A null or empty name is the default client; any other is taken whole.
std::wstring normalizeClientName(const MCHAR* client) {
  if (!client || !*client) return defaultClient;
  return client;
}

}  // namespace

bool startClient(NativeBridge& bridge, HWND mainWindow, const MCHAR* client) {
  const std::wstring name = normalizeClientName(client);
  const bool soleClient = bridge.clients.size() == 1 && *bridge.clients.begin() == name;
  if (bridge.stopped || bridge.clients.empty() || soleClient) {
    bindBridge(bridge, mainWindow);
  } else if (name == defaultClient && bridge.clients.contains(name)) {
    resetBridge(bridge);
  }
  bridge.clients.insert(name);
  return true;
}

void disposeClient(NativeBridge& bridge, const MCHAR* client) {
  const std::wstring name = normalizeClientName(client);
  bridge.clients.erase(name);
  if (bridge.clients.empty()) {
    teardownBridge(bridge);
  } else if (name == defaultClient) {
    resetBridge(bridge);
  }
}

void postNotification(NativeBridge& bridge) {
  if (bridge.stopped || bridge.notificationPosted) return;
  bridge.notificationPosted = true;
  // A post that fails (a full queue) would otherwise leave the flag set and lose every later notification.
  if (!PostMessageW(bridge.dispatchWindow, dispatchMessage, errorNotification, 0)) bridge.notificationPosted = false;
}
