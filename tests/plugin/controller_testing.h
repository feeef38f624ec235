// The plug-in's controller as the host makes and drives it, and a recorder of the calls of the script
// function "velmolegacyinputdispatch".
#pragma once

#include <hostsdk/hostsdk.h>

#include <functional>
#include <memory>
#include <vector>

#include "anim_testing.h"
#include "plugin_fixture.h"

inline const Class_ID legacyInputClassId(0x4CBC0514, 0x62AA3514);

// One call of the script function, with its arguments as native values.
struct InputDispatchCall {
  Control* controller;
  int phase;
  Matrix3 matrix;
  int moveRotateScale;
};

class ControllerTest : public PluginTest {
 protected:
  // The module's controllers, and the scene that holds some of them, go before the module.
  void TearDown() override;

  // A new controller made by the host from the plug-in's class, freed when the test ends.
  Control* newController();
  // Takes a controller made some other way into the test's care.
  Control* own(Control* controller);
  // A new node driven by a new controller of its own.
  INode* newDrivenNode(const MCHAR* name, INode* parent = nullptr);

  // The controller's block and its parameters by name.
  static IParamBlock2& block(Control& controller);
  static ParamID param(Control& controller, const MCHAR* name);
  static Matrix3 matrix(Control& controller, const MCHAR* name);
  static void setMatrix(Control& controller, const MCHAR* name, const Matrix3& value);

  // Defines "velmolegacyinputdispatch" as a function that records each call in `dispatchCalls` and then
  // runs `action` with the call and its arguments.
  void defineDispatch(std::function<void(const InputDispatchCall& call, Value** arguments)> action = {});

  std::vector<InputDispatchCall> dispatchCalls;

 private:
  struct DeleteThisDeleter {
    void operator()(Animatable* anim) const { anim->DeleteThis(); }
  };
  std::vector<std::unique_ptr<Control, DeleteThisDeleter>> owned_;
};

// A ControllerTest with one top-level node "driven" and its controller, made before each test.
class DrivenNodeTest : public ControllerTest {
 protected:
  void SetUp() override;

  INode* driven = nullptr;
  Control* controller = nullptr;
};
