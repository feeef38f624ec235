#include <hostsdk/interface.h>

#include <stdexcept>
#include <vector>

#include "core/action_manager.h"
#include "core/command_mode_state.h"
#include "core/core_interface_state.h"
#include "core/notification_registry.h"
#include "hostctl/host_ui.h"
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

  void DisableSceneRedraw() override { ++sceneRedrawDisableDepth; }
  void EnableSceneRedraw() override {
    if (sceneRedrawDisableDepth > 0) --sceneRedrawDisableDepth;
  }
  int IsSceneRedrawDisabled() override { return sceneRedrawDisableDepth > 0 ? 1 : 0; }
  void RedrawViews(TimeValue time, DWORD flags, ReferenceTarget* changed) override {
    viewRedraws.push_back({time, flags, changed});
  }
  TimeValue GetTime() override { return currentTime; }
  HWND GetMAXHWnd() override { return mainWindow; }
  IActionManager* GetActionManager() override { return actionmanager::current(); }
  CommandMode* GetCommandMode() override { return commandmode::current(); }
  int GetSelNodeCount() override {
    if (selectionQueriesFail) throw std::runtime_error("selection query failed");
    return static_cast<int>(selection.size());
  }
  INode* GetSelNode(int index) override {
    return index >= 0 && index < GetSelNodeCount() ? selection[static_cast<size_t>(index)] : nullptr;
  }

  HostMacroRecorder recorder;
  bool recorderPresent = true;
  int sceneRedrawDisableDepth = 0;
  std::vector<hostctl::ViewRedraw> viewRedraws;
  TimeValue currentTime = 0;
  HWND mainWindow = nullptr;
  std::vector<INode*> selection;
  bool selectionQueriesFail = false;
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
  host.sceneRedrawDisableDepth = 0;
  host.viewRedraws.clear();
  host.currentTime = 0;
  host.mainWindow = nullptr;
  host.selection.clear();
  host.selectionQueriesFail = false;
  notifications::reset();
  actionmanager::reset();
  commandmode::reset();
}

}  // namespace coreinterface

namespace hostctl {

std::vector<MacroRecorderCall> macroRecorderCalls() { return core().recorder.calls; }

void removeMacroRecorder() { core().recorderPresent = false; }

void setMainWindow(HWND window) { core().mainWindow = window; }

void setCurrentTime(int time) { core().currentTime = time; }

std::vector<ViewRedraw> viewRedraws() { return core().viewRedraws; }

void setSelection(const std::vector<INode*>& nodes) { core().selection = nodes; }

void failSelectionQueries(bool failing) { core().selectionQueriesFail = failing; }

int sceneRedrawDisableDepth() { return core().sceneRedrawDisableDepth; }

}  // namespace hostctl
