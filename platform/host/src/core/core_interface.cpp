#include <hostsdk/interface.h>

#include <vector>

#include "core/core_interface_state.h"
#include "hostctl/macro_recorder_control.h"

namespace {

class HostMacroRecorder : public MacroRecorder {
 public:
  void Disable() override {
    calls.push_back(hostctl::MacroRecorderCall::Disable);
    ++disableDepth;
  }

  void Enable() override {
    calls.push_back(hostctl::MacroRecorderCall::Enable);
    if (disableDepth > 0) --disableDepth;
  }

  BOOL Enabled() override { return disableDepth == 0; }

  int disableDepth = 0;
  std::vector<hostctl::MacroRecorderCall> calls;
};

class CoreInterface : public Interface {
 public:
  MacroRecorder* GetMacroRecorder() override { return recorderPresent ? &recorder : nullptr; }

  HostMacroRecorder recorder;
  bool recorderPresent = true;
};

// Never destroyed: modules reach the core interface while the process exits.
CoreInterface& core() {
  static auto* const instance = new CoreInterface;
  return *instance;
}

}  // namespace

MacroRecorder::~MacroRecorder() = default;
Interface::~Interface() = default;

Interface* GetCOREInterface() { return &core(); }

namespace coreinterface {

void reset() {
  CoreInterface& host = core();
  host.recorder.disableDepth = 0;
  host.recorder.calls.clear();
  host.recorderPresent = true;
}

}  // namespace coreinterface

namespace hostctl {

std::vector<MacroRecorderCall> macroRecorderCalls() { return core().recorder.calls; }

void removeMacroRecorder() { core().recorderPresent = false; }

}  // namespace hostctl
