// Creation and registration of the one bridge, and the script globals that lead to it.
#pragma once

#include <hostsdk/hostsdk.h>

class NativeBridge;

// The one bridge; null until the first initialisation, never freed.
extern NativeBridge* bridgeInstance;

// Creates and registers the bridge on first use and (re)defines its two script globals.
void installBridge();

// The getter of both bridge globals: a new script value wrapping whatever interface the host holds under
// the bridge's identifier, or undefined when there is none.
Value* getBridgeGlobal();
