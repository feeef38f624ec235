#include <hostsdk/control.h>
#include <hostsdk/node.h>
#include <hostsdk/script/errors.h>
#include <hostsdk/script/scene_values.h>

#include <cstdio>

ValueMetaClass Matrix3Value_class(L"Matrix3");
ValueMetaClass MAXNode_class(L"MAXNode");
ValueMetaClass ScriptControl_class(L"Controller");

std::wstring Matrix3Value::to_display_string() {
  std::wstring text = L"(matrix3";
  for (int row = 0; row < 4; ++row) {
    const Point3 p = m.GetRow(row);
    wchar_t part[96];
    std::swprintf(part, 96, L" [%g,%g,%g]", static_cast<double>(p.x), static_cast<double>(p.y),
                  static_cast<double>(p.z));
    text += part;
  }
  return text + L")";
}

SceneObjectValue::SceneObjectValue(Animatable* object) : handle_(Animatable::GetHandleByAnim(object)) {}

Animatable* SceneObjectValue::object() const {
  Animatable* found = Animatable::GetAnimByHandle(handle_);
  if (!found) throw RuntimeError(L"Attempt to access deleted scene object");
  return found;
}

MAXNode::MAXNode(INode* node) : SceneObjectValue(node) {}

MAXNode* MAXNode::intern(INode* node) { return new MAXNode(node); }

INode* MAXNode::to_node() { return static_cast<INode*>(object()); }

std::wstring MAXNode::to_display_string() {
  return std::wstring(L"$") + static_cast<INode*>(object())->GetName();
}

ScriptControl::ScriptControl(Control* controller, int flags) : SceneObjectValue(controller), flags_(flags) {}

ScriptControl* ScriptControl::intern(Control* controller, int flags) { return new ScriptControl(controller, flags); }

Control* ScriptControl::to_controller() { return static_cast<Control*>(object()); }

std::wstring ScriptControl::to_display_string() {
  WStr name;
  object()->GetClassName(name);
  return std::wstring(L"Controller:") + name.data();
}
