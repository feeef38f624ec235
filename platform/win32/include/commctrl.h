// Common controls: the window subclassing helpers.
#pragma once

#include <windows.h>
