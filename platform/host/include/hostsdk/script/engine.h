// Start-up of the script engine, and its global flags.
#pragma once

#include "hostsdk/types.h"

// Initialises the engine once (later calls do nothing): creates the global table with the globals "true",
// "false", "undefined" and "ok", and defines every primitive constructed so far.
HOSTSDK_API void init_HostScript();

// Set by the host when script should check for an interruption (0 by default).
extern HOSTSDK_API int check_hostscript_interrupt;
// Whether the Escape key interrupts script (1 by default).
extern HOSTSDK_API int escape_enabled;
// Pending signals to running script (0 by default).
extern HOSTSDK_API int HostScript_signals;
