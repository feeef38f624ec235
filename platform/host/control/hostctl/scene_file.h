// Saving the scene and loading it again, as the host does with a scene file. A saved scene is plain data:
// it holds no pointer into the scene it came from.
#pragma once

#include <hostsdk/class_desc.h>
#include <hostsdk/geometry.h>
#include <hostsdk/param_block.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace hostctl {

// One parameter's value, in the field of the parameter's type.
struct SavedParameter {
  ParamID id = 0;
  ParamType2 type = TYPE_FLOAT;
  float floatValue = 0.0f;
  int intValue = 0;
  Matrix3 matrixValue;
  std::wstring stringValue;
  int nodeIndex = -1;  // the node's index in the saved scene, or -1 for no node
};

// A parameter block among a controller's references.
struct SavedBlock {
  int reference = 0;  // the controller's reference index
  BlockID id = 0;
  std::vector<SavedParameter> parameters;
};

struct SavedController {
  SClass_ID superClassId = 0;
  Class_ID classId;
  std::vector<SavedBlock> blocks;
  // The host's own position/rotation/scale controller keeps its value and keys instead.
  AffineParts prsValue;
  std::vector<std::pair<TimeValue, AffineParts>> prsKeys;
};

struct SavedNode {
  std::wstring name;
  int parent = -1;  // the parent's index in the saved scene (always lower), or -1 at the top
  std::optional<SavedController> controller;
};

struct SceneFile {
  std::vector<SavedNode> nodes;  // in the order the nodes were made
};

// The scene's nodes with their transform controllers. A controller reference that is neither a
// parameter block nor empty cannot be saved: std::runtime_error, nothing saved.
HOSTSDK_API SceneFile saveScene();

// Replaces the scene by the saved one, as opening a scene file does: every controller is made first, a
// plug-in controller by its descriptor's Create with the loading flag set, and each of its saved blocks
// is made from the descriptor's block descriptor of that id, filled and installed with
// ReplaceReference; then the scene is reset (resetScene) and the nodes are made, and node parameters
// are set last. A class missing from the class directory, a class without that block descriptor or a
// controller that does not take its block throws std::runtime_error and leaves the scene as it was.
HOSTSDK_API void loadScene(const SceneFile& file);

}  // namespace hostctl
