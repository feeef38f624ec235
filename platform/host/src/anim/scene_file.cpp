#include "hostctl/scene_file.h"

#include <hostsdk/node.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "anim/class_directory_state.h"
#include "anim/prs_control.h"
#include "hostctl/scene.h"

namespace hostctl {

namespace {

int indexOfNode(const std::vector<INode*>& nodes, INode* node) {
  const auto found = std::find(nodes.begin(), nodes.end(), node);
  return node && found != nodes.end() ? static_cast<int>(found - nodes.begin()) : -1;
}

SavedParameter saveParameter(IParamBlock2& block, const ParamDef& def, const std::vector<INode*>& nodes) {
  SavedParameter saved;
  saved.id = def.ID;
  saved.type = def.type;
  Interval ignored = FOREVER;
  switch (def.type) {
    case TYPE_FLOAT:
      block.GetValue(def.ID, 0, saved.floatValue, ignored);
      break;
    case TYPE_INT:
      block.GetValue(def.ID, 0, saved.intValue, ignored);
      break;
    case TYPE_MATRIX3:
      block.GetValue(def.ID, 0, saved.matrixValue, ignored);
      break;
    case TYPE_STRING: {
      const MCHAR* text = L"";
      block.GetValue(def.ID, 0, text, ignored);
      saved.stringValue = text;
      break;
    }
    case TYPE_INODE: {
      INode* node = nullptr;
      block.GetValue(def.ID, 0, node, ignored);
      saved.nodeIndex = indexOfNode(nodes, node);
      break;
    }
  }
  return saved;
}

SavedController saveController(Control& controller, const std::vector<INode*>& nodes) {
  SavedController saved;
  saved.superClassId = controller.SuperClassID();
  saved.classId = controller.ClassID();
  if (auto* prs = dynamic_cast<animcore::PrsControl*>(&controller)) {
    saved.prsValue = prs->state().value;
    saved.prsKeys.assign(prs->state().keys.begin(), prs->state().keys.end());
  }
  for (int index = 0; index < controller.NumRefs(); ++index) {
    ReferenceTarget* target = controller.GetReference(index);
    if (!target) continue;
    auto* block = dynamic_cast<IParamBlock2*>(target);
    if (!block) throw std::runtime_error("a controller reference that is not a parameter block cannot be saved");
    SavedBlock savedBlock{index, block->ID(), {}};
    for (const ParamDef& def : block->GetDesc()->paramdefs)
      savedBlock.parameters.push_back(saveParameter(*block, def, nodes));
    saved.blocks.push_back(std::move(savedBlock));
  }
  return saved;
}

struct DeleteThisDeleter {
  void operator()(Animatable* anim) const { anim->DeleteThis(); }
};
using MadeController = std::unique_ptr<Control, DeleteThisDeleter>;

// A block whose node parameters wait until the nodes exist.
struct LoadedBlock {
  IParamBlock2* block;
  const SavedBlock* saved;
};

void fillBlock(IParamBlock2& block, const SavedBlock& saved) {
  for (const SavedParameter& parameter : saved.parameters) {
    switch (parameter.type) {
      case TYPE_FLOAT:
        block.SetValue(parameter.id, 0, parameter.floatValue);
        break;
      case TYPE_INT:
        block.SetValue(parameter.id, 0, parameter.intValue);
        break;
      case TYPE_MATRIX3:
        block.SetValue(parameter.id, 0, parameter.matrixValue);
        break;
      case TYPE_STRING:
        block.SetValue(parameter.id, 0, parameter.stringValue.c_str());
        break;
      default:
        break;  // nodes come once the scene has them
    }
  }
}

MadeController makePrsController(const SavedController& saved) {
  auto* prs = new animcore::PrsControl;
  MadeController made(prs);
  prs->restore({saved.prsValue, {saved.prsKeys.begin(), saved.prsKeys.end()}});
  return made;
}

MadeController makePluginController(const SavedController& saved, std::vector<LoadedBlock>& blocks) {
  ClassDesc* desc = animcore::findPluginClass(saved.superClassId, saved.classId);
  if (!desc) throw std::runtime_error("the class of a saved controller is not in the class directory");
  MadeController made(static_cast<Control*>(desc->Create(TRUE)));
  if (!made) throw std::runtime_error("the class of a saved controller made no instance");
  auto* blockDescs = dynamic_cast<ClassDesc2*>(desc);
  for (const SavedBlock& savedBlock : saved.blocks) {
    ParamBlockDesc2* pbd = blockDescs ? blockDescs->GetParamBlockDescByID(savedBlock.id) : nullptr;
    if (!pbd) throw std::runtime_error("the class of a saved controller has no such parameter block");
    IParamBlock2* block = CreateParameterBlock2(pbd);
    fillBlock(*block, savedBlock);
    if (made->ReplaceReference(savedBlock.reference, block) != REF_SUCCEED) {
      block->DeleteThis();
      throw std::runtime_error("a saved controller does not take its parameter block");
    }
    blocks.push_back({block, &savedBlock});
  }
  return made;
}

bool isPrsController(const SavedController& saved) {
  return saved.superClassId == CTRL_MATRIX3_CLASS_ID && saved.classId == Class_ID(PRS_CONTROL_CLASS_ID, 0);
}

}  // namespace

SceneFile saveScene() {
  const std::vector<INode*> nodes = allNodes();
  SceneFile file;
  for (INode* node : nodes) {
    SavedNode saved{node->GetName(), indexOfNode(nodes, node->GetParentNode()), std::nullopt};
    if (Control* controller = node->GetTMController()) saved.controller = saveController(*controller, nodes);
    file.nodes.push_back(std::move(saved));
  }
  return file;
}

void loadScene(const SceneFile& file) {
  std::vector<MadeController> controllers;
  std::vector<LoadedBlock> blocks;
  for (const SavedNode& saved : file.nodes) {
    if (!saved.controller) {
      controllers.emplace_back();
    } else if (isPrsController(*saved.controller)) {
      controllers.push_back(makePrsController(*saved.controller));
    } else {
      controllers.push_back(makePluginController(*saved.controller, blocks));
    }
  }

  resetScene();
  std::vector<INode*> nodes;
  for (size_t index = 0; index < file.nodes.size(); ++index) {
    const SavedNode& saved = file.nodes[index];
    INode* parent = saved.parent >= 0 && static_cast<size_t>(saved.parent) < index
                        ? nodes[static_cast<size_t>(saved.parent)]
                        : nullptr;
    nodes.push_back(createNode(saved.name.c_str(), parent, controllers[index].release()));
  }
  for (const LoadedBlock& loaded : blocks) {
    for (const SavedParameter& parameter : loaded.saved->parameters) {
      if (parameter.type != TYPE_INODE) continue;
      const bool known = parameter.nodeIndex >= 0 && static_cast<size_t>(parameter.nodeIndex) < nodes.size();
      loaded.block->SetValue(parameter.id, 0, known ? nodes[static_cast<size_t>(parameter.nodeIndex)] : nullptr);
    }
  }
}

}  // namespace hostctl
