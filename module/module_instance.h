#pragma once

#include <windows.h>

// The module's own instance handle, recorded at process attach.
HINSTANCE moduleInstance();
