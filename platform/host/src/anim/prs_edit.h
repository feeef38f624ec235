// How the host's position/rotation/scale controller reads a set-transform packet.
#pragma once

#include <hostsdk/control.h>

namespace animcore {

// The local transform (relative to the parent) that `packet` makes of `local`.
//
// The packet's axis system is the orientation and origin of tmAxis; its scale is not used. Amounts
// are expressed in it and carried into the parent's space through tmParent:
// - move: relative, the origin moves by p along the axes; absolute, it goes to the point p;
// - rotate: relative, the object turns by q about the axis origin (about its own origin when
//   localOrigin); absolute, its orientation becomes q in the axis system, its origin stays;
// - scale: the scale factors along the object's own axes are multiplied by p (relative) or become p
//   (absolute); a relative scale that is not about the local origin also scales the origin's
//   offset from the axis origin;
// - set: the local transform becomes tmAxis * Inverse(tmParent), whatever the method.
// Rotations are exact when the parent has no non-uniform scale; otherwise the parent's scale is left
// out of the turn.
AffineParts applyPacket(const AffineParts& local, const SetXFormPacket& packet, GetSetMethod method);

}  // namespace animcore
