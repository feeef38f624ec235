// Process attach: the module keeps its instance handle and asks for no thread notifications.
#include <windows.h>

#include "module/module_instance.h"

namespace {
HINSTANCE instance = nullptr;
}

HINSTANCE moduleInstance() { return instance; }

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    instance = module;
    DisableThreadLibraryCalls(module);
  }
  return TRUE;
}
