#include "anim/scene.h"

#include <algorithm>
#include <unordered_map>

#include "anim/animate_state.h"
#include "anim/class_directory_state.h"
#include "anim/prs_control.h"
#include "anim/ref_messages.h"
#include "hostctl/scene.h"
#include "hostctl/undo.h"

namespace animcore {

namespace {

class SceneNode final : public INode {
 public:
  SceneNode(const MCHAR* name, ULONG handle, INode* parent) : INode(name, handle, parent) {}
};

// The scene holds a reference to each of its nodes, which keeps them alive and tells it when one is
// deleted, however that happens.
class Scene : public ReferenceMaker {
 public:
  INode* add(const MCHAR* name, INode* parent, Control* controller) {
    std::erase(nodes_, nullptr);
    INode* node = new SceneNode(name, nextHandle_++, parent);
    nodes_.push_back(nullptr);
    ReplaceReference(static_cast<int>(nodes_.size()) - 1, node);
    node->SetTMController(controller);
    return node;
  }

  std::vector<INode*> nodes() const {
    std::vector<INode*> live;
    std::copy_if(nodes_.begin(), nodes_.end(), std::back_inserter(live), [](INode* node) { return node; });
    return live;
  }

  bool contains(INode* node) const { return node && std::find(nodes_.begin(), nodes_.end(), node) != nodes_.end(); }

  void countInvalidation(INode* node) {
    if (contains(node)) ++invalidations_[node];
  }

  int invalidations(INode* node) const {
    auto found = invalidations_.find(node);
    return found == invalidations_.end() ? 0 : found->second;
  }

  void clear() {
    for (INode* node : nodes()) {
      if (contains(node)) node->DeleteThis();  // deleting a node may have deleted others
    }
    nodes_.clear();
    nextHandle_ = 1;
  }

  int NumRefs() override { return static_cast<int>(nodes_.size()); }

  RefTargetHandle GetReference(int i) override { return nodes_[static_cast<size_t>(i)]; }

 protected:
  void SetReference(int i, RefTargetHandle target) override {
    INode* old = nodes_[static_cast<size_t>(i)];
    if (old && !target) invalidations_.erase(old);
    nodes_[static_cast<size_t>(i)] = static_cast<INode*>(target);
  }

 private:
  std::vector<INode*> nodes_;  // a deleted node leaves null until the next add
  std::unordered_map<INode*, int> invalidations_;
  ULONG nextHandle_ = 1;
};

// Never destroyed: nodes left at exit stay valid for static objects of other modules.
Scene& scene() {
  static auto* theScene = new Scene;
  return *theScene;
}

}  // namespace

void countInvalidation(INode* node) { scene().countInvalidation(node); }

}  // namespace animcore

namespace hostctl {

INode* createNode(const MCHAR* name, INode* parent) { return createNode(name, parent, new animcore::PrsControl); }

INode* createNode(const MCHAR* name, INode* parent, Control* controller) {
  return animcore::scene().add(name, parent, controller);
}

void deleteNode(INode* node) {
  if (animcore::scene().contains(node)) node->DeleteThis();
}

INode* findNode(const MCHAR* name) {
  WStr wanted(name);
  for (INode* node : animcore::scene().nodes()) {
    if (wanted == node->GetName()) return node;
  }
  return nullptr;
}

std::vector<INode*> allNodes() { return animcore::scene().nodes(); }

int invalidateCount(INode* node) { return animcore::scene().invalidations(node); }

void resetScene() {
  clearUndo();
  animcore::scene().clear();
  animcore::resetAnimateMode();
  animcore::enableRefMessagesFully();
  animcore::cancelCreateInstanceFailures();
}

}  // namespace hostctl
