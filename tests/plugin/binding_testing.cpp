#include "binding_testing.h"

#include <hostctl/script_function.h>
#include <hostctl/script_globals.h>
#include <win32_control.h>
#include <win32_desktop.h>

void recordScriptEvents(ScriptRoots& roots, std::vector<int>& events, std::function<void(int code)> action) {
  auto body = [&events, action](Value** arguments, int) -> Value* {
    const int code = arguments[0]->to_int();
    events.push_back(code);
    if (action) action(code);
    return &ok;
  };
  hostctl::setGlobal(L"vlxrnativebridgedispatch", roots.keep(new hostctl::ScriptFunction(body)));
}

std::wstring scriptError(const std::function<void()>& call) {
  try {
    call();
  } catch (const RuntimeError& error) {
    return error.message();
  }
  return L"(no error)";
}

void BindingTest::SetUp() {
  win32ctl::reset();
  win32ctl::resetDesktop();
  PluginTest::SetUp();
  desktop.emplace();
  ui = hostctl::buildDefaultHostUi(*desktop);
  recordScriptEvents(*roots, events);
}

void BindingTest::TearDown() {
  module.reset();
  desktop.reset();
  PluginTest::TearDown();
  win32ctl::reset();
  win32ctl::resetDesktop();
}
