// Scene nodes: named objects in a hierarchy, placed by a transform controller.
#pragma once

#include <vector>

#include "hostsdk/control.h"

inline constexpr SClass_ID BASENODE_CLASS_ID = 1;

// A node's world transform is its controller's value relative to the parent's world transform (the
// parent's alone without a controller). It is cached until the controller tells the node of a change
// (REFMSG_CHANGE) or InvalidateTM is called: while reference messages are disabled, edits reach the
// node's transform only after an InvalidateTM.
class HOSTSDK_API INode : public ReferenceTarget {
 public:
  // Children of a deleted node move to the top of the hierarchy, keeping their local transforms.
  ~INode() override;

  SClass_ID SuperClassID() override;
  Class_ID ClassID() override;
  void GetClassName(WStr& s, bool localized = true) override;
  int NumRefs() override;
  RefTargetHandle GetReference(int i) override;

  // The node's own handle number: 1, 2, 3, ... in the order nodes are made. It is not the node's
  // animatable handle (Animatable::GetHandleByAnim).
  ULONG GetHandle();
  const MCHAR* GetName();
  INode* GetParentNode();
  int NumberOfChildren();
  INode* GetChildNode(int i);

  Control* GetTMController();
  // Makes controller reference 0; the old controller is deleted when nothing else needs it.
  void SetTMController(Control* controller);

  Matrix3 GetNodeTM(TimeValue t, Interval* valid = nullptr);
  // Throws the cached world transforms of this node and its descendants away.
  void InvalidateTM();

  // The host's edits of a node, made through its controller's SetValue: the world transform becomes
  // tm (XFORM_SET), or moves, rotates or scales in the axis system tmAxis (relative XFORM_MOVE,
  // XFORM_ROTATE, XFORM_SCALE), with the parent's world transform as the packet's parent. Without
  // a controller they do nothing.
  void SetNodeTM(TimeValue t, Matrix3& tm);
  void Move(TimeValue t, const Matrix3& tmAxis, const Point3& val);
  void Rotate(TimeValue t, const Matrix3& tmAxis, const Quat& val, BOOL localOrigin = FALSE);
  void Rotate(TimeValue t, const Matrix3& tmAxis, const AngAxis& val, BOOL localOrigin = FALSE);
  void Scale(TimeValue t, const Matrix3& tmAxis, const Point3& val, BOOL localOrigin = FALSE);

 protected:
  // Nodes are made by the scene, which numbers them.
  INode(const MCHAR* name, ULONG handle, INode* parent);

  void SetReference(int i, RefTargetHandle target) override;
  RefResult NotifyRefChanged(const Interval& changeInt, RefTargetHandle hTarget, PartID& partID, RefMessage message,
                             BOOL propagate) override;

 private:
  Matrix3 parentTM(TimeValue t);
  void edit(TimeValue t, SetXFormPacket& packet, GetSetMethod method);
  void dropCache();

  WStr name_;
  ULONG handle_;
  INode* parent_;
  std::vector<INode*> children_;
  Control* controller_ = nullptr;
  Matrix3 worldTM_;
  Interval worldValidity_;  // empty: nothing cached
};
