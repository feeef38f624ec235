#include "binding_testing.h"

#include <hostctl/script_function.h>
#include <hostctl/script_globals.h>

void recordScriptEvents(ScriptRoots& roots, std::vector<int>& events, std::function<void(int code)> action) {
  auto body = [&events, action](Value** arguments, int) -> Value* {
    const int code = arguments[0]->to_int();
    events.push_back(code);
    if (action) action(code);
    return &ok;
  };
  hostctl::setGlobal(L"vlxrnativebridgedispatch", roots.keep(new hostctl::ScriptFunction(body)));
}

void BindingTest::SetUp() {
  DesktopTest::SetUp();
  ui = hostctl::buildDefaultHostUi(*desktop);
  recordScriptEvents(*roots, events);
}
