// The functions of the two script primitives "VelmoGetLegacyInputClass" and "VelmoSilentRefresh".
#pragma once

#include <hostsdk/hostsdk.h>

Value* getLegacyInputClass(Value** arguments, int count);
Value* silentRefreshCall(Value** arguments, int count);
