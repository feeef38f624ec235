// Script values of the scene: matrices, and the script's handles on nodes and controllers.
#pragma once

#include "hostsdk/animatable.h"
#include "hostsdk/geometry.h"
#include "hostsdk/script/value.h"

extern HOSTSDK_API ValueMetaClass Matrix3Value_class;
extern HOSTSDK_API ValueMetaClass MAXNode_class;
extern HOSTSDK_API ValueMetaClass ScriptControl_class;

// A script matrix: its own copy of a 4x3 matrix.
class HOSTSDK_API Matrix3Value : public Value {
 public:
  explicit Matrix3Value(const Matrix3& matrix) : m(matrix) {}
  ValueMetaClass* tag() const override { return &Matrix3Value_class; }
  Matrix3 to_matrix3() override { return m; }
  std::wstring to_display_string() override;

  Matrix3 m;
};

// Script's handle on a scene object. It refers to the object by its animatable handle, so that a value
// outliving its object reports the deletion instead of reaching freed memory.
class HOSTSDK_API SceneObjectValue : public Value {
 public:
  // The object, or a RuntimeError "Attempt to access deleted scene object" when it is gone.
  Animatable* object() const;

 protected:
  explicit SceneObjectValue(Animatable* object);

 private:
  AnimHandle handle_;
};

class HOSTSDK_API MAXNode : public SceneObjectValue {
 public:
  // The script value of a node (a new value each time; all of them refer to the same node).
  static MAXNode* intern(INode* node);
  ValueMetaClass* tag() const override { return &MAXNode_class; }
  INode* to_node() override;
  std::wstring to_display_string() override;

 private:
  explicit MAXNode(INode* node);
};

class HOSTSDK_API ScriptControl : public SceneObjectValue {
 public:
  // The script value of a controller; flags are kept for the script's own use.
  static ScriptControl* intern(Control* controller, int flags = 0);
  ValueMetaClass* tag() const override { return &ScriptControl_class; }
  Control* to_controller() override;
  int flags() const { return flags_; }
  std::wstring to_display_string() override;

 private:
  ScriptControl(Control* controller, int flags);
  int flags_;
};
