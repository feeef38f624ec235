// The host's basic types.
#pragma once

#include <windows.h>

#include "hostsdk/api.h"

// The host's character type: its strings are wide everywhere.
typedef wchar_t MCHAR;

// A point in animation time, in ticks.
typedef int TimeValue;
