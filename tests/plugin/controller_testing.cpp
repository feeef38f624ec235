#include "controller_testing.h"

#include <hostctl/scene.h>
#include <hostctl/script_function.h>
#include <hostctl/script_globals.h>

#include <stdexcept>

namespace {

Control* createController() {
  auto* controller = static_cast<Control*>(CreateInstance(CTRL_MATRIX3_CLASS_ID, legacyInputClassId));
  if (!controller) throw std::runtime_error("the host made no controller of the plug-in's class");
  return controller;
}

}  // namespace

void ControllerTest::TearDown() {
  owned_.clear();
  hostctl::resetScene();
  PluginTest::TearDown();
}

Control* ControllerTest::newController() { return own(createController()); }

Control* ControllerTest::own(Control* controller) {
  if (!controller) throw std::runtime_error("no controller to own");
  owned_.emplace_back(controller);
  return controller;
}

INode* ControllerTest::newDrivenNode(const MCHAR* name, INode* parent) {
  return hostctl::createNode(name, parent, createController());
}

IParamBlock2& ControllerTest::block(Control& controller) {
  IParamBlock2* main = controller.GetParamBlock(0);
  if (!main) throw std::runtime_error("the controller has no block");
  return *main;
}

ParamID ControllerTest::param(Control& controller, const MCHAR* name) {
  for (const ParamDef& def : block(controller).GetDesc()->paramdefs) {
    if (def.int_name == name) return def.ID;
  }
  throw std::runtime_error("the block has no such parameter");
}

Matrix3 ControllerTest::matrix(Control& controller, const MCHAR* name) {
  Matrix3 value(0);
  Interval valid = FOREVER;
  if (!block(controller).GetValue(param(controller, name), 0, value, valid)) throw std::runtime_error("no matrix");
  return value;
}

void ControllerTest::setMatrix(Control& controller, const MCHAR* name, const Matrix3& value) {
  if (!block(controller).SetValue(param(controller, name), 0, value)) throw std::runtime_error("not a matrix");
}

void ControllerTest::defineDispatch(std::function<void(const InputDispatchCall&, Value**)> action) {
  auto body = [this, action](Value** arguments, int count) -> Value* {
    EXPECT_EQ(4, count);
    // The controller's script value, as the engine makes it with no flags.
    EXPECT_TRUE(arguments[0]->is_kind_of(&ScriptControl_class) && static_cast<ScriptControl*>(arguments[0])->flags() == 0);
    const InputDispatchCall call{arguments[0]->to_controller(), arguments[1]->to_int(), arguments[2]->to_matrix3(),
                                 arguments[3]->to_int()};
    dispatchCalls.push_back(call);
    if (action) action(call, arguments);
    return &ok;
  };
  hostctl::setGlobal(L"velmolegacyinputdispatch", keep(new hostctl::ScriptFunction(body)));
}

void DrivenNodeTest::SetUp() {
  ControllerTest::SetUp();
  driven = newDrivenNode(L"driven");
  controller = driven->GetTMController();
}
