#include "plugin_fixture.h"

#include <hostctl/host_control.h>
#include <hostctl/host_ui.h>
#include <hostctl/macro_recorder_control.h>
#include <hostctl/script_calls.h>
#ifndef _WIN32
#include <win32_desktop.h>
#endif

#include <stdexcept>

// On Windows the plug-in is beside the test program; elsewhere it is where the build put it.
std::wstring pluginPath() {
#ifdef _WIN32
  wchar_t program[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, program, MAX_PATH);
  std::wstring path(program, length < MAX_PATH ? length : 0);
  const std::string name = VLXR_PLUGIN_FILE_NAME;
  return path.substr(0, path.find_last_of(L"\\/") + 1) + std::wstring(name.begin(), name.end());
#else
  const std::string path = VLXR_PLUGIN_PATH;
  return std::wstring(path.begin(), path.end());
#endif
}

std::wstring scriptError(const std::function<void()>& call) {
  try {
    call();
  } catch (const RuntimeError& error) {
    return error.message();
  }
  return L"(no error)";
}

void expectHostSuspensionsBalanced() {
  EXPECT_EQ(0, hostctl::sceneRedrawDisableDepth()) << "scene redraw suspensions not matched by their ends";
  // A recorder the host took away meanwhile keeps whatever it was left with.
  if (GetCOREInterface()->GetMacroRecorder()) {
    EXPECT_EQ(0, hostctl::macroRecorderDisableDepth()) << "macro recorder suspensions not matched by their ends";
  }
}

ScriptRoots::ScriptRoots(int capacity) : slots_(capacity), capacity_(capacity) {}

Value* ScriptRoots::keep(Value* value) {
  if (used_ == capacity_) throw std::length_error("a test keeps too many script values");
  slots_[used_++] = value;
  return value;
}

void PluginTest::SetUp() {
  hostctl::resetHost();
  init_HostScript();
  roots.emplace();
  platformRun.emplace(pluginPath());
  module.emplace(pluginPath());
}

void PluginTest::TearDown() {
  module.reset();
  platformRun.reset();
  expectHostSuspensionsBalanced();
  roots.reset();
  hostctl::resetHost();
}

FPInterface* PluginTest::bridge() {
  Value* global = hostctl::readGlobal(L"VLXRNativeBridge");
  if (!global || !global->is_kind_of(&FPInterfaceValue_class)) return nullptr;
  return static_cast<FPInterfaceValue*>(global)->interface();
}

Value* PluginTest::call(const MCHAR* function, std::initializer_list<Value*> arguments) {
  return keep(hostctl::callFunction(bridge(), function, arguments));
}

Value* PluginTest::get(const MCHAR* property) { return keep(hostctl::getProperty(bridge(), property)); }

void PluginTest::set(const MCHAR* property, Value* value) { hostctl::setProperty(bridge(), property, value); }

Value* PluginTest::integer(int value) { return keep(Integer::intern(value)); }
Value* PluginTest::boolean(bool value) { return value ? static_cast<Value*>(&true_value) : &false_value; }
Value* PluginTest::text(const MCHAR* value) { return keep(new String(value)); }
Value* PluginTest::window(HWND value) { return keep(IntegerPtr::intern(reinterpret_cast<INT_PTR>(value))); }

void DesktopTest::SetUp() {
  resetPlatform();
  PluginTest::SetUp();
  desktop.emplace();
}

void DesktopTest::TearDown() {
  module.reset();
#ifndef _WIN32  // only our layer knows which DeleteObject calls a window's region refused
  EXPECT_EQ(win32ctl::refusedRegionDeletes(), 0u) << "a region that a window owns was deleted";
#endif
  desktop.reset();
  PluginTest::TearDown();
  resetPlatform();
}
