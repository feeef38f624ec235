// The windows, nodes, Biped rigs, saved values and script functions of a scenario, by the names the
// scenario gives them, and back from objects to names so that the transcript never shows a handle.
#pragma once

#include <windows.h>

#include <hostctl/biped_rig.h>
#include <hostsdk/hostsdk.h>

#include <map>
#include <memory>
#include <string>

#include "scenario.h"

class NamedObjects {
 public:
  void addWindow(const Step& step, const std::string& name, HWND window);
  void addRig(const Step& step, const std::string& name, std::unique_ptr<hostctl::BipedRig> rig);
  // Throw ScenarioError for a name that does not exist.
  HWND window(const Step& step, const std::string& name) const;
  INode* node(const Step& step, const std::string& name) const;
  hostctl::BipedRig& rig(const Step& step, const std::string& name) const;

  // The scenario's name of a window, or empty.
  std::string windowName(HWND window) const;
  // The node whose animatable handle this is, or null.
  INode* nodeOfHandle(INT_PTR handle) const;
  // The node driven by this controller, or null.
  INode* nodeOfController(Control* controller) const;

  // Rigs are views on scene nodes: they go before the scene does.
  void dropRigs() { rigs_.clear(); }

 private:
  std::map<std::string, HWND> windows_;
  std::map<std::string, std::unique_ptr<hostctl::BipedRig>> rigs_;
};
