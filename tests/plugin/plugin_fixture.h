// A fresh host with the plug-in loaded and initialised, for each test.
#pragma once

#include <gtest/gtest.h>

#include <hostsdk/hostsdk.h>
#include <hostctl/host_desktop.h>
#include <hostctl/plugin_loader.h>

#include <platform_support.h>

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

std::wstring pluginPath();

// The message of the script error (RuntimeError) that `call` raises, or "(no error)".
std::wstring scriptError(const std::function<void()>& call);

// Fails the running test when the host's scene redraw or macro recorder is left suspended, or was enabled
// more often than suspended: each plug-in suspension must end exactly once.
void expectHostSuspensionsBalanced();

// The host's scene redraw suspended by another part of the host for as long as this lives.
class RedrawSuspendedElsewhere {
 public:
  RedrawSuspendedElsewhere() { GetCOREInterface()->DisableSceneRedraw(); }
  ~RedrawSuspendedElsewhere() { GetCOREInterface()->EnableSceneRedraw(); }
  RedrawSuspendedElsewhere(const RedrawSuspendedElsewhere&) = delete;
  RedrawSuspendedElsewhere& operator=(const RedrawSuspendedElsewhere&) = delete;
};

// Keeps the script values a test holds reachable for the collector (which may run at every allocation),
// through a value-locals frame of `capacity` slots on the test thread.
class ScriptRoots {
 public:
  explicit ScriptRoots(int capacity = 64);

  Value* keep(Value* value);

 private:
  ScopedValueLocals slots_;
  int capacity_;
  int used_ = 0;
};

class PluginTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The interface that the script global "VLXRNativeBridge" stands for.
  FPInterface* bridge();

  // Calls and properties of the bridge, made from script by name; results are kept reachable.
  Value* call(const MCHAR* function, std::initializer_list<Value*> arguments = {});
  Value* get(const MCHAR* property);
  void set(const MCHAR* property, Value* value);

  // Script values for arguments, kept reachable.
  Value* integer(int value);
  Value* boolean(bool value);
  Value* text(const MCHAR* value);
  Value* window(HWND value);
  Value* keep(Value* value) { return roots->keep(value); }

  // The platform's part (injected faults, holdings) around the module: it outlives the module's unloading.
  std::optional<PlatformRun> platformRun;
  std::optional<hostctl::PluginModule> module;
  std::optional<ScriptRoots> roots;
};

// A plug-in test on a host desktop: the platform's windows, hooks, queues, held input and injected faults
// are cleared before and after each test, and the module shuts down before the desktop is destroyed.
class DesktopTest : public PluginTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::optional<hostctl::HostDesktop> desktop;
};
