// The bridge bound to the default host user interface on a host desktop: a fresh host, plug-in and
// desktop per test, and a record of the script events the bridge raises.
#pragma once

#include <hostctl/default_host_ui.h>

#include <functional>
#include <string>
#include <vector>

#include "log_folder.h"
#include "plugin_fixture.h"

// Defines "vlxrnativebridgedispatch" as a script function that appends each event code to `events` and
// then runs `action` with the code. The function is kept reachable through `roots`.
void recordScriptEvents(ScriptRoots& roots, std::vector<int>& events, std::function<void(int code)> action = {});

class BindingTest : public DesktopTest {
 protected:
  void SetUp() override;

  void start() { call(L"Start", {window(ui.main)}); }
  void startClient(const MCHAR* client) { call(L"StartClient", {window(ui.main), text(client)}); }
  void dispose() { call(L"Dispose"); }
  void disposeClient(const MCHAR* client) { call(L"DisposeClient", {text(client)}); }
  int clientCount() { return call(L"ClientCount")->to_int(); }
  int integerProperty(const MCHAR* name) { return get(name)->to_int(); }
  bool booleanProperty(const MCHAR* name) { return get(name)->to_bool() != FALSE; }
  std::wstring textProperty(const MCHAR* name) { return get(name)->to_string(); }

  LogFolder log;
  hostctl::DefaultHostUi ui;
  std::vector<int> events;
};
