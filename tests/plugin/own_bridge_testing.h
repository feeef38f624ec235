// A bridge of the test's own, linked from the plug-in's objects rather than loaded with the module, on
// the default host user interface: fresh layers per test, the script events it raises recorded, and the
// host's suspensions checked for balance once the bridge is gone.
#pragma once

#include <hostctl/default_host_ui.h>
#include <hostctl/host_desktop.h>

#include <functional>
#include <optional>
#include <vector>

#include "binding_testing.h"
#include "bridge/bridge_binding.h"
#include "bridge/native_bridge.h"

class OwnBridgeTest : public ::testing::Test {
 protected:
  // Makes the bridge without binding it.
  void SetUp() override;
  void TearDown() override;

  void bind() { bindBridge(*bridge, ui.main); }

  LogFolder log;
  // The platform's part (injected faults, holdings) for the program's own calls.
  std::optional<PlatformRun> platformRun;
  std::optional<ScriptRoots> roots;
  std::optional<hostctl::HostDesktop> desktop;
  hostctl::DefaultHostUi ui;
  std::vector<int> events;
  // Run with each event's code after it is recorded, when set.
  std::function<void(int)> onEvent;
  std::optional<NativeBridge> bridge;
};
