// The host of the bridge's fuzz targets, built once per fuzzing process: the plug-in loaded through the
// host's plug-in loader and bound to the default user interface, a few plain nodes placed in a viewport,
// and a Biped rig with spine and leg nodes. Calls go to the bridge from script, by name.
#pragma once

#include <hostctl/biped_rig.h>
#include <hostctl/default_host_ui.h>
#include <hostctl/host_desktop.h>
#include <hostctl/plugin_loader.h>
#include <hostsdk/hostsdk.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "fuzz_checks.h"

class FuzzHost {
 public:
  // The host, built on first use.
  static FuzzHost& get();

  // What a script call of a bridge function came to: its result, or the message of the script error
  // (or host exception) it raised.
  struct Outcome {
    Value* result = nullptr;
    std::optional<std::wstring> error;
  };
  Outcome call(const MCHAR* function, std::initializer_list<Value*> arguments);
  std::wstring textProperty(const MCHAR* name);

  // Runs the message loop until it is idle.
  void pump();
  // Frees the script values nothing reaches any longer, as the host's engine does from time to time.
  void collectGarbage();

  const hostctl::DefaultHostUi& ui() const { return ui_; }
  const std::vector<INode*>& plainNodes() const { return plainNodes_; }
  hostctl::BipedRig& rig() { return *rig_; }
  // Body nodes of the rig, spine and legs.
  const std::vector<INode*>& parts() const { return parts_; }

 private:
  FuzzHost();

  std::optional<hostctl::HostDesktop> desktop_;
  hostctl::DefaultHostUi ui_;
  std::optional<hostctl::PluginModule> module_;
  std::vector<INode*> plainNodes_;
  std::optional<hostctl::BipedRig> rig_;
  std::vector<INode*> parts_;
};
