// What the test module's DllMain was called with, kept in a library of its own so that it outlives
// the module's unloading.
#pragma once

#include <vector>

#include <windows.h>

struct DllMainCall {
  HINSTANCE instance;
  DWORD reason;
  LPVOID reserved;
};

namespace module_journal {

std::vector<DllMainCall>& calls();
// What the module's DllMain answers to DLL_PROCESS_ATTACH (TRUE unless a test says otherwise).
BOOL& attachResult();

} // namespace module_journal
