// A module for LoadLibraryW, written as a plug-in writes its DllMain.
#include <windows.h>

#include "module_journal.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
  module_journal::calls().push_back({instance, reason, reserved});
  if (reason == DLL_PROCESS_ATTACH) {
    DisableThreadLibraryCalls(instance);
    return module_journal::attachResult();
  }
  return TRUE;
}

extern "C" int TestModuleTwiceAndOne(int x) {
  return 2 * x + 1;
}
