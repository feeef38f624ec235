#include <hostsdk/interface.h>

#include <stdexcept>
#include <utility>
#include <vector>

#include "core/action_manager.h"
#include "core/command_mode_state.h"
#include "core/core_interface_state.h"
#include "core/live_node.h"
#include "core/notification_registry.h"
#include "core/viewports.h"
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
    checkSelectionQuery();
    int count = 0;
    for (AnimHandle handle : selection) count += coreinterface::liveNode(handle) ? 1 : 0;
    return count;
  }
  INode* GetSelNode(int index) override {
    checkSelectionQuery();
    for (AnimHandle handle : selection) {
      INode* node = coreinterface::liveNode(handle);
      if (node && index-- == 0) return node;
    }
    return nullptr;
  }
  ViewExp& GetViewExp(HWND window) override { return viewports::viewOf(window); }
  BOOL HitTestSelection(IPoint2 point, ViewExp& view, int flags) override {
    return (flags & HIT_SELECTION) && !selectionIsEmpty() && viewports::inSelectionHitArea(view, point);
  }
  INode* PickNode(HWND window, IPoint2 point, PickNodeCallback* filter) override {
    return viewports::nodeAt(window, point, filter);
  }

  void checkSelectionQuery() const {
    if (selectionQueriesFail) throw std::runtime_error("selection query failed");
  }
  bool selectionIsEmpty() const {
    for (AnimHandle handle : selection)
      if (coreinterface::liveNode(handle)) return false;
    return true;
  }

  HostMacroRecorder recorder;
  bool recorderPresent = true;
  int sceneRedrawDisableDepth = 0;
  std::vector<hostctl::ViewRedraw> viewRedraws;
  TimeValue currentTime = 0;
  HWND mainWindow = nullptr;
  std::vector<AnimHandle> selection;  // by handle: a node deleted since leaves the selection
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
  viewports::reset();
}

}  // namespace coreinterface

namespace hostctl {

std::vector<MacroRecorderCall> macroRecorderCalls() { return core().recorder.calls; }

void removeMacroRecorder() { core().recorderPresent = false; }

void setMainWindow(HWND window) { core().mainWindow = window; }

void setCurrentTime(int time) { core().currentTime = time; }

std::vector<ViewRedraw> viewRedraws() { return core().viewRedraws; }

void setSelection(const std::vector<INode*>& nodes) {
  std::vector<AnimHandle> handles;
  for (INode* node : nodes) handles.push_back(Animatable::GetHandleByAnim(node));
  core().selection = std::move(handles);
}

void failSelectionQueries(bool failing) { core().selectionQueriesFail = failing; }

int sceneRedrawDisableDepth() { return core().sceneRedrawDisableDepth; }

}  // namespace hostctl
