// Common controls: the window subclassing helpers.
#pragma once

#include <windows.h>
#include "win32/comctl.h"
