// The seven entry points of the host's plug-in loader (named with their ordinals in exports.def).
#include <windows.h>

#include <hostsdk/hostsdk.h>

#include "bridge/bridge_binding.h"
#include "controller/input_desc.h"
#include "module/bridge_install.h"
#include "module/plugin_version.h"
#include "module/static_objects.h"

namespace {

constexpr ULONG pluginVersion = (VLXR_VERSION_RELEASE << 16) | (VLXR_VERSION_INTERFACE << 8) | VLXR_VERSION_REVISION;

// Makes a primitive a script global unless its name already stands for something.
void ensureGlobal(Primitive& primitive) {
  Value* entry = globals->get(Name::intern(primitive.name()));
  if (!entry || entry->eval() == &undefined) primitive.define_as_global();
}

}  // namespace

extern "C" {

const MCHAR* LibDescription() { return L"" VLXR_DESCRIPTION; }

int LibNumberClasses() { return 1; }

ClassDesc* LibClassDesc(int index) { return index == 0 ? &inputDescriptor() : nullptr; }

ULONG LibVersion() { return pluginVersion; }

ULONG CanAutoDefer() { return 0; }

// Nothing may escape into the host's plug-in loader: a host that runs out of memory while the bridge or
// its globals are made finds the module initialised without them, and a later initialisation tries again.
int LibInitialize() {
  try {
    init_HostScript();
    installBridge();
    if (globals) {
      ensureGlobal(silentRefreshPrimitive());
      ensureGlobal(classLookupPrimitive());
    }
  } catch (...) {
  }
  return 1;
}

// The teardown unregisters the action notifications; without a bridge they were never registered.
int LibShutdown() {
  if (bridgeInstance) teardownBridge(*bridgeInstance);
  return 1;
}

}  // extern "C"
