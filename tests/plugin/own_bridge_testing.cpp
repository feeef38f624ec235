#include "own_bridge_testing.h"

#include <hostctl/host_control.h>
#include <win32_control.h>
#include <win32_desktop.h>

void OwnBridgeTest::SetUp() {
  win32ctl::reset();
  win32ctl::resetDesktop();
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
  win32ctl::reset();
  win32ctl::resetDesktop();
}
