// Static initialisation runs in declaration order within this file: the two script primitives, then
// the class descriptor, then the block descriptor "main", which registers itself with the class
// descriptor. They are destroyed in the reverse order when the module unloads.
#include "module/static_objects.h"

#include "controller/input_desc.h"
#include "controller/input_params.h"
#include "controller/script_primitives.h"

namespace {

constexpr int noLocalName = 0;
constexpr int noFlags = 0;

Primitive classLookup(L"VelmoGetLegacyInputClass", getLegacyInputClass, 0);
Primitive silentRefresh(L"VelmoSilentRefresh", silentRefreshCall, 0);
InputDesc descriptor;
// No parameter is animatable or transient: each holds one value for all times and is saved with the
// scene. The matrices declare no default: every new controller sets them to the identity.
// clang-format off
ParamBlockDesc2 inputBlock(inputBlockId, L"main", noLocalName, &descriptor, P_AUTO_CONSTRUCT,
  inputBlockReference,
  cachedTMParam, L"cachedTM", TYPE_MATRIX3, noFlags, noLocalName, p_end,
  displayOffsetParam, L"displayOffset", TYPE_MATRIX3, noFlags, noLocalName, p_end,
  guideFractionParam, L"guideFraction", TYPE_FLOAT, noFlags, noLocalName, p_default, -1.0, p_end,
  spineBlendParam, L"spineBlend", TYPE_FLOAT, noFlags, noLocalName, p_default, 0.0, p_end,
  slotParam, L"slot", TYPE_INT, noFlags, noLocalName, p_default, 1, p_end,
  ownerTokenParam, L"ownerToken", TYPE_STRING, noFlags, noLocalName, p_default, L"", p_end,
  ownerRootParam, L"ownerRoot", TYPE_INODE, noFlags, noLocalName, p_end,
  p_end);
// clang-format on

}  // namespace

Primitive& classLookupPrimitive() { return classLookup; }
Primitive& silentRefreshPrimitive() { return silentRefresh; }
InputDesc& inputDescriptor() { return descriptor; }
