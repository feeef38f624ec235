#include "named_objects.h"

#include <hostctl/scene.h>

#include "text.h"

void NamedObjects::addWindow(const Step& step, const std::string& name, HWND window) {
  if (!windows_.emplace(name, window).second) throw ScenarioError(step, "there already is a window named " + name);
}

void NamedObjects::addRig(const Step& step, const std::string& name, std::unique_ptr<hostctl::BipedRig> rig) {
  if (!rigs_.emplace(name, std::move(rig)).second) throw ScenarioError(step, "there already is a rig named " + name);
}

HWND NamedObjects::window(const Step& step, const std::string& name) const {
  const auto found = windows_.find(name);
  if (found == windows_.end()) throw ScenarioError(step, "no window named " + name);
  return found->second;
}

INode* NamedObjects::node(const Step& step, const std::string& name) const {
  INode* node = hostctl::findNode(fromUtf8(name).c_str());
  if (!node) throw ScenarioError(step, "no node named " + name);
  return node;
}

hostctl::BipedRig& NamedObjects::rig(const Step& step, const std::string& name) const {
  const auto found = rigs_.find(name);
  if (found == rigs_.end()) throw ScenarioError(step, "no Biped rig named " + name);
  return *found->second;
}

std::string NamedObjects::windowName(HWND window) const {
  for (const auto& [name, named] : windows_) {
    if (named == window) return name;
  }
  return {};
}

INode* NamedObjects::nodeOfHandle(INT_PTR handle) const {
  for (INode* node : hostctl::allNodes()) {
    if (static_cast<INT_PTR>(Animatable::GetHandleByAnim(node)) == handle) return node;
  }
  return nullptr;
}

INode* NamedObjects::nodeOfController(Control* controller) const {
  for (INode* node : hostctl::allNodes()) {
    if (node->GetTMController() == controller) return node;
  }
  return nullptr;
}
