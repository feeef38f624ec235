#include "plugin_fixture.h"

#include <hostctl/host_control.h>
#include <hostctl/script_calls.h>

std::wstring pluginPath() {
  const std::string path = VLXR_PLUGIN_PATH;
  return std::wstring(path.begin(), path.end());
}

ScriptRoots::ScriptRoots() {
  init_thread_locals();
  auto* thread = static_cast<MAXScript_TLS*>(TlsGetValue(thread_locals_index));
  frame_.previous = thread->current_locals_frame;
  frame_.count = static_cast<int>(slots_.size());
  frame_.slots = slots_.data();
  thread->current_locals_frame = &frame_;
}

ScriptRoots::~ScriptRoots() {
  auto* thread = static_cast<MAXScript_TLS*>(TlsGetValue(thread_locals_index));
  thread->current_locals_frame = frame_.previous;
}

Value* ScriptRoots::keep(Value* value) {
  if (used_ == slots_.size()) throw std::length_error("a test keeps too many script values");
  slots_[used_++] = value;
  return value;
}

void PluginTest::SetUp() {
  hostctl::resetHost();
  init_MAXScript();
  roots.emplace();
  module.emplace(pluginPath());
}

void PluginTest::TearDown() {
  module.reset();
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
