// Controllers: reference targets that give a value at each time. Transform (matrix) controllers take
// their edits as set-transform packets.
#pragma once

#include "hostsdk/geometry.h"
#include "hostsdk/reference.h"

// The super class of transform (matrix) controllers.
inline constexpr SClass_ID CTRL_MATRIX3_CLASS_ID = 0x9008;
// The host's position/rotation/scale transform controller: Class_ID(PRS_CONTROL_CLASS_ID, 0).
inline constexpr ULONG PRS_CONTROL_CLASS_ID = 0x2005;

enum GetSetMethod { CTRL_RELATIVE = 0, CTRL_ABSOLUTE = 1 };

enum SetXFormCommand { XFORM_MOVE = 0, XFORM_ROTATE = 1, XFORM_SCALE = 2, XFORM_SET = 3 };

// An edit of a transform controller. tmParent is the parent's world transform; tmAxis is the axis
// system the amounts are expressed in (its orientation and origin), or, for XFORM_SET, the new
// world transform itself.
class HOSTSDK_API SetXFormPacket : public HostHeapOperators {
 public:
  SetXFormCommand command;
  Matrix3 tmParent;
  Matrix3 tmAxis;
  Point3 p;                  // the move, or the scale factors
  Quat q;                    // the rotation
  AngAxis aa;                // the same rotation as an axis and angle
  BOOL localOrigin = FALSE;  // rotate or scale about the controlled object's own origin

  // Move by (relative) or to (absolute) `move`, in the axis system.
  SetXFormPacket(const Point3& move, const Matrix3& parent, const Matrix3& axis);
  // Rotate by (relative) or to (absolute) `rotation`, in the axis system.
  SetXFormPacket(const Quat& rotation, BOOL aboutLocalOrigin, const Matrix3& parent, const Matrix3& axis);
  SetXFormPacket(const AngAxis& rotation, BOOL aboutLocalOrigin, const Matrix3& parent, const Matrix3& axis);
  // Scale by (relative) or to (absolute) `scale`.
  SetXFormPacket(const Point3& scale, BOOL aboutLocalOrigin, const Matrix3& parent, const Matrix3& axis);
  // Set the whole world transform to `world`; it is kept in tmAxis.
  explicit SetXFormPacket(const Matrix3& world, const Matrix3& parent = Matrix3(1));
};

class HOSTSDK_API Control : public ReferenceTarget {
 public:
  // The value at t. For a transform controller val is a Matrix3: with CTRL_ABSOLUTE it receives
  // the local transform; with CTRL_RELATIVE it holds the parent's transform on entry and receives
  // local * parent. valid is narrowed to the times over which the value stays the same.
  virtual void GetValue(TimeValue t, void* val, Interval& valid, GetSetMethod method = CTRL_ABSOLUTE) = 0;
  // Changes the value at t. For a transform controller val is a SetXFormPacket.
  virtual void SetValue(TimeValue t, void* val, int commit = 1, GetSetMethod method = CTRL_ABSOLUTE) = 0;

  // Takes over the value of another controller, as when one controller replaces another. Nothing
  // by default.
  virtual void Copy(Control* from);
  // Whether the controller has no sub-controllers. By default: whether it has no sub-animatables.
  virtual BOOL IsLeaf();
  // Whether keys can be made on the controller. FALSE by default.
  virtual BOOL IsKeyable();

  // An interactive edit begins or ends. By default they tell the dependents with
  // REFMSG_MOUSE_CYCLE_STARTED and REFMSG_MOUSE_CYCLE_COMPLETED.
  virtual void MouseCycleStarted(TimeValue t);
  virtual void MouseCycleCompleted(TimeValue t);
};
