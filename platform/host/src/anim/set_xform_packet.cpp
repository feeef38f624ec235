#include <hostsdk/control.h>

SetXFormPacket::SetXFormPacket(const Point3& move, const Matrix3& parent, const Matrix3& axis)
    : command(XFORM_MOVE), tmParent(parent), tmAxis(axis), p(move) {}

SetXFormPacket::SetXFormPacket(const Quat& rotation, BOOL aboutLocalOrigin, const Matrix3& parent, const Matrix3& axis)
    : command(XFORM_ROTATE), tmParent(parent), tmAxis(axis), q(rotation), aa(rotation), localOrigin(aboutLocalOrigin) {}

SetXFormPacket::SetXFormPacket(const AngAxis& rotation, BOOL aboutLocalOrigin, const Matrix3& parent,
                               const Matrix3& axis)
    : command(XFORM_ROTATE), tmParent(parent), tmAxis(axis), q(rotation), aa(rotation), localOrigin(aboutLocalOrigin) {}

SetXFormPacket::SetXFormPacket(const Point3& scale, BOOL aboutLocalOrigin, const Matrix3& parent, const Matrix3& axis)
    : command(XFORM_SCALE), tmParent(parent), tmAxis(axis), p(scale), localOrigin(aboutLocalOrigin) {}

SetXFormPacket::SetXFormPacket(const Matrix3& world, const Matrix3& parent)
    : command(XFORM_SET), tmParent(parent), tmAxis(world) {}
