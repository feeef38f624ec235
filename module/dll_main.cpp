// Process attach: the module keeps its instance handle and asks for no thread notifications. It refuses
// to load when static initialisation could not get the TLS indexes of the script-call frames.
#include <windows.h>

#include "controller/script_call_frame.h"
#include "module/module_instance.h"

namespace {
HINSTANCE instance = nullptr;
}

HINSTANCE moduleInstance() { return instance; }

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    if (!ScriptCallFrame::threadRecordsReady()) return FALSE;
    instance = module;
    DisableThreadLibraryCalls(module);
  }
  return TRUE;
}
