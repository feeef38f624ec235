#include "own_bridge_testing.h"

#include <hostctl/host_control.h>

void OwnBridgeTest::SetUp() {
  resetPlatform();
  platformRun.emplace(std::wstring());
  hostctl::resetHost();
  init_HostScript();
  roots.emplace();
  desktop.emplace();
  ui = hostctl::buildDefaultHostUi(*desktop);
  recordScriptEvents(*roots, events, [this](int code) {
    if (onEvent) onEvent(code);
  });
  bridge.emplace();
}

void OwnBridgeTest::TearDown() {
  bridge.reset();
  expectHostSuspensionsBalanced();
  desktop.reset();
  roots.reset();
  hostctl::resetHost();
  platformRun.reset();
  resetPlatform();
}
