#include "anim/prs_edit.h"

namespace animcore {

namespace {

// The frame the packet's amounts are expressed in.
struct AxisSystem {
  Quat rotation;
  Matrix3 frame;  // rotation and origin, no scale
};

AxisSystem axisSystemOf(const Matrix3& axis) {
  AxisSystem system{DecomposeAffine(axis).rotation, {}};
  system.frame.SetRotate(system.rotation);
  system.frame.SetTrans(axis.GetTrans());
  return system;
}

Matrix3 rotationMatrix(const Quat& q) {
  Matrix3 m;
  q.MakeMatrix(m);
  return m;
}

AffineParts move(AffineParts local, const SetXFormPacket& packet, const AxisSystem& axes, GetSetMethod method) {
  Matrix3 toParent = Inverse(packet.tmParent);
  if (method == CTRL_RELATIVE) {
    local.translation += VectorTransform(VectorTransform(packet.p, axes.frame), toParent);
  } else {
    local.translation = packet.p * axes.frame * toParent;
  }
  return local;
}

AffineParts rotate(AffineParts local, const SetXFormPacket& packet, const AxisSystem& axes, GetSetMethod method) {
  Quat parentRotation = DecomposeAffine(packet.tmParent).rotation;
  if (method == CTRL_ABSOLUTE) {
    local.rotation = packet.q * axes.rotation * parentRotation.Conjugate();
    local.rotation.Normalize();
    return local;
  }
  // The turn in world space, then as seen from the parent.
  Quat worldTurn = axes.rotation.Conjugate() * packet.q * axes.rotation;
  local.rotation = local.rotation * (parentRotation * worldTurn * parentRotation.Conjugate());
  local.rotation.Normalize();
  if (!packet.localOrigin) {
    Point3 pivot = axes.frame.GetTrans();
    Point3 origin = local.translation * packet.tmParent;
    Point3 turned = VectorTransform(origin - pivot, rotationMatrix(worldTurn)) + pivot;
    local.translation = turned * Inverse(packet.tmParent);
  }
  return local;
}

AffineParts scale(AffineParts local, const SetXFormPacket& packet, const AxisSystem& axes, GetSetMethod method) {
  if (method == CTRL_ABSOLUTE) {
    local.scale = packet.p;
    return local;
  }
  local.scale = local.scale * packet.p;
  if (!packet.localOrigin) {
    Point3 origin = local.translation * packet.tmParent;
    Point3 inAxes = origin * Inverse(axes.frame);
    local.translation = (inAxes * packet.p) * axes.frame * Inverse(packet.tmParent);
  }
  return local;
}

}  // namespace

AffineParts applyPacket(const AffineParts& local, const SetXFormPacket& packet, GetSetMethod method) {
  switch (packet.command) {
    case XFORM_MOVE:
      return move(local, packet, axisSystemOf(packet.tmAxis), method);
    case XFORM_ROTATE:
      return rotate(local, packet, axisSystemOf(packet.tmAxis), method);
    case XFORM_SCALE:
      return scale(local, packet, axisSystemOf(packet.tmAxis), method);
    case XFORM_SET:
      return DecomposeAffine(packet.tmAxis * Inverse(packet.tmParent));
  }
  return local;  // not a command: nothing changes
}

}  // namespace animcore
