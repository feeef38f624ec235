// The objects that exist from the moment the module is loaded until it is unloaded.
#pragma once

#include <hostsdk/hostsdk.h>

class InputDesc;

Primitive& classLookupPrimitive();
Primitive& silentRefreshPrimitive();
InputDesc& inputDescriptor();
