#pragma once

class NativeBridge;

// Declares the bridge's identity, functions and properties to the host (its published table).
void declareBridgeInterface(NativeBridge& bridge);
