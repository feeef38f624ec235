#include <hostsdk/node.h>

#include <algorithm>

#include "anim/scene.h"

INode::INode(const MCHAR* name, ULONG handle, INode* parent) : name_(name), handle_(handle), parent_(parent) {
  if (parent_) parent_->children_.push_back(this);
}

INode::~INode() {
  if (parent_) std::erase(parent_->children_, this);
  for (INode* child : children_) {
    child->parent_ = nullptr;
    child->dropCache();
  }
  children_.clear();
  DeleteAllRefsFromMe();
}

SClass_ID INode::SuperClassID() { return BASENODE_CLASS_ID; }
Class_ID INode::ClassID() { return {BASENODE_CLASS_ID, 0}; }
void INode::GetClassName(WStr& s, bool) { s = L"Node"; }
int INode::NumRefs() { return 1; }
RefTargetHandle INode::GetReference(int i) { return i == 0 ? controller_ : nullptr; }

ULONG INode::GetHandle() { return handle_; }
const MCHAR* INode::GetName() { return name_.data(); }
INode* INode::GetParentNode() { return parent_; }
int INode::NumberOfChildren() { return static_cast<int>(children_.size()); }

INode* INode::GetChildNode(int i) {
  return i >= 0 && i < NumberOfChildren() ? children_[static_cast<size_t>(i)] : nullptr;
}

Control* INode::GetTMController() { return controller_; }
void INode::SetTMController(Control* controller) { ReplaceReference(0, controller); }

Matrix3 INode::GetNodeTM(TimeValue t, Interval* valid) {
  if (!worldValidity_.InInterval(t)) {
    Interval validity = FOREVER;
    Matrix3 world = parent_ ? parent_->GetNodeTM(t, &validity) : Matrix3(1);
    if (controller_) controller_->GetValue(t, &world, validity, CTRL_RELATIVE);
    worldTM_ = world;
    worldValidity_ = validity;
  }
  if (valid) *valid &= worldValidity_;
  return worldTM_;
}

void INode::InvalidateTM() {
  animcore::countInvalidation(this);
  dropCache();
}

void INode::SetNodeTM(TimeValue t, Matrix3& tm) {
  SetXFormPacket packet(tm, parentTM(t));
  edit(t, packet, CTRL_ABSOLUTE);
}

void INode::Move(TimeValue t, const Matrix3& tmAxis, const Point3& val) {
  SetXFormPacket packet(val, parentTM(t), tmAxis);
  edit(t, packet, CTRL_RELATIVE);
}

void INode::Rotate(TimeValue t, const Matrix3& tmAxis, const Quat& val, BOOL localOrigin) {
  SetXFormPacket packet(val, localOrigin, parentTM(t), tmAxis);
  edit(t, packet, CTRL_RELATIVE);
}

void INode::Rotate(TimeValue t, const Matrix3& tmAxis, const AngAxis& val, BOOL localOrigin) {
  SetXFormPacket packet(val, localOrigin, parentTM(t), tmAxis);
  edit(t, packet, CTRL_RELATIVE);
}

void INode::Scale(TimeValue t, const Matrix3& tmAxis, const Point3& val, BOOL localOrigin) {
  SetXFormPacket packet(val, localOrigin, parentTM(t), tmAxis);
  edit(t, packet, CTRL_RELATIVE);
}

void INode::SetReference(int i, RefTargetHandle target) {
  if (i != 0) return;
  controller_ = static_cast<Control*>(target);
  dropCache();
}

RefResult INode::NotifyRefChanged(const Interval&, RefTargetHandle hTarget, PartID&, RefMessage message, BOOL) {
  if (message == REFMSG_CHANGE && hTarget == controller_) dropCache();
  return REF_SUCCEED;
}

Matrix3 INode::parentTM(TimeValue t) { return parent_ ? parent_->GetNodeTM(t) : Matrix3(1); }

void INode::edit(TimeValue t, SetXFormPacket& packet, GetSetMethod method) {
  if (controller_) controller_->SetValue(t, &packet, 1, method);
}

void INode::dropCache() {
  worldValidity_.SetEmpty();
  for (INode* child : children_) child->dropCache();
}
