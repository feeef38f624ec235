// The bridge as script reaches it: the interface that the script global "VLXRNativeBridge" stands for.
#pragma once

#include <hostsdk/hostsdk.h>

// Throws std::runtime_error when the global is missing or stands for no interface.
FPInterface* bridgeInterface();
