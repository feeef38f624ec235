#include "fuzz_host.h"

#include <hostctl/host_control.h>
#include <hostctl/host_windows.h>
#include <hostctl/scene.h>
#include <hostctl/script_calls.h>
#include <win32_control.h>
#include <win32_desktop.h>

#include <cstdio>
#include <cstdlib>

#include "bridge_interface.h"

namespace {

std::wstring pluginPath() {
  const std::string path = VLXR_PLUGIN_PATH;
  return std::wstring(path.begin(), path.end());
}

}  // namespace

FuzzHost& FuzzHost::get() {
  static FuzzHost* host = new FuzzHost;  // lives until the process ends
  return *host;
}

FuzzHost::FuzzHost() {
  win32ctl::reset();
  win32ctl::resetDesktop();
  hostctl::resetHost();
  init_HostScript();
  desktop_.emplace();
  ui_ = hostctl::buildDefaultHostUi(*desktop_);
  module_.emplace(pluginPath());
  for (const MCHAR* name : {L"Box001", L"Box002", L"Box003"}) plainNodes_.push_back(hostctl::createNode(name));
  rig_.emplace(L"Bip001");
  parts_ = {rig_->addPart(L"Spine0", BIPED_SPINE, 0), rig_->addPart(L"Spine1", BIPED_SPINE, 1),
            rig_->addPart(L"LLeg0", BIPED_LEFT_LEG, 0), rig_->addPart(L"RLeg0", BIPED_RIGHT_LEG, 0),
            rig_->addPart(L"LArm0", BIPED_LEFT_ARM, 0)};
  ScopedValueLocals main(1);
  main[0] = IntegerPtr::intern(reinterpret_cast<INT_PTR>(ui_.main));
  require(!call(L"Start", {main[0]}).error, "the bridge binds");
  // The first node is drawn in viewport 1, so that presses there meet the pick locks.
  hostctl::placeNode(ui_.viewports[0], plainNodes_[0], RECT{0, 0, 200, 150});
  if (std::getenv("VLXR_FUZZ_HANDLES")) {
    for (INode* node : plainNodes_) std::printf("%ls %llu\n", node->GetName(), static_cast<unsigned long long>(Animatable::GetHandleByAnim(node)));
    std::printf("Bip001 %llu\n", static_cast<unsigned long long>(Animatable::GetHandleByAnim(rig_->root())));
    for (INode* node : parts_) std::printf("%ls %llu\n", node->GetName(), static_cast<unsigned long long>(Animatable::GetHandleByAnim(node)));
  }
}

FuzzHost::Outcome FuzzHost::call(const MCHAR* function, std::initializer_list<Value*> arguments) {
  Outcome outcome;
  try {
    outcome.result = hostctl::callFunction(bridgeInterface(), function, arguments);
  } catch (const HostScriptException& error) {
    outcome.error = error.message();
  } catch (const HostSDK::Util::Exception& error) {
    outcome.error = error.GetMessage();
  }
  return outcome;
}

std::wstring FuzzHost::textProperty(const MCHAR* name) {
  return hostctl::getProperty(bridgeInterface(), name)->to_string();
}

void FuzzHost::pump() { win32ctl::pumpMessages(); }

void FuzzHost::collectGarbage() { hostctl::collectGarbage(); }

// The bridge's targets build the host before fuzzing starts, so that the fuzzer counts the loaded
// module's coverage from the first input on.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzHost::get();
  return 0;
}
