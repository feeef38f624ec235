// Static initialisation runs in declaration order within this file: the two script primitives, then
// the class descriptor. They are destroyed in the reverse order when the module unloads.
#include "module/static_objects.h"

#include "controller/input_desc.h"
#include "controller/script_primitives.h"

namespace {
Primitive classLookup(L"VelmoGetLegacyInputClass", getLegacyInputClass, 0);
Primitive silentRefresh(L"VelmoSilentRefresh", silentRefreshCall, 0);
InputDesc descriptor;
}  // namespace

Primitive& classLookupPrimitive() { return classLookup; }
Primitive& silentRefreshPrimitive() { return silentRefresh; }
InputDesc& inputDescriptor() { return descriptor; }
