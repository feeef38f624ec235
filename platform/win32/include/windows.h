// The part of the Windows API that the plug-in and the host layer call, for builds on other systems.
// On Windows the real headers are used instead.
#pragma once

#include "win32/types.h"
#include "win32/errors.h"
#include "win32/kernel.h"
#include "win32/modules.h"
#include "win32/stack_trace.h"
#include "win32/exceptions.h"
#include "win32/crt.h"
#include "win32/user.h"
#include "win32/gdi.h"
#include "win32/activation_context.h"
