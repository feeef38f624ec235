// A fresh host with the plug-in loaded and initialised, for each test.
#pragma once

#include <gtest/gtest.h>

#include <hostsdk/hostsdk.h>
#include <hostctl/plugin_loader.h>

#include <array>
#include <initializer_list>
#include <optional>
#include <string>

std::wstring pluginPath();

// Keeps the script values a test holds reachable for the collector (which may run at every allocation),
// through a value-locals frame of the test thread.
class ScriptRoots {
 public:
  ScriptRoots();
  ~ScriptRoots();
  ScriptRoots(const ScriptRoots&) = delete;
  ScriptRoots& operator=(const ScriptRoots&) = delete;

  Value* keep(Value* value);

 private:
  std::array<Value*, 64> slots_{};
  ValueLocalsFrame frame_{};
  size_t used_ = 0;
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

  std::optional<hostctl::PluginModule> module;
  std::optional<ScriptRoots> roots;
};
