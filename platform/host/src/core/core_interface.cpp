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
    record.calls.push_back(hostctl::MacroRecorderCall::Disable);
    ++record.disableDepth;
  }

  // An Enable without its Disable is counted too: the depth then goes below zero, where tests see it.
  void Enable() override {
    record.calls.push_back(hostctl::MacroRecorderCall::Enable);
    --record.disableDepth;
  }

  BOOL Enabled() override { return record.disableDepth <= 0; }

  // A host reset brings back these defaults.
  struct Record {
    int disableDepth = 0;
    std::vector<hostctl::MacroRecorderCall> calls;
  };
  Record record;
};

class CoreInterface : public Interface {
 public:
  MacroRecorder* GetMacroRecorder() override { return state.recorderPresent ? &recorder : nullptr; }

  // Suspensions are counted; an EnableSceneRedraw without its DisableSceneRedraw takes the depth below zero,
  // so that an unbalanced caller shows (a later suspension then does not suspend).
  void DisableSceneRedraw() override { ++state.sceneRedrawDisableDepth; }
  void EnableSceneRedraw() override { --state.sceneRedrawDisableDepth; }
  int IsSceneRedrawDisabled() override { return state.sceneRedrawDisableDepth > 0 ? 1 : 0; }
  void RedrawViews(TimeValue time, DWORD flags, ReferenceTarget* changed) override {
    viewports::checkQueries();
    state.viewRedraws.push_back({time, flags, changed});
  }
  TimeValue GetTime() override { return state.currentTime; }
  HWND GetMAXHWnd() override { return state.mainWindow; }
  IActionManager* GetActionManager() override { return actionmanager::current(); }
  CommandMode* GetCommandMode() override { return commandmode::current(); }
  int GetSelNodeCount() override {
    checkSelectionQuery();
    int count = 0;
    for (AnimHandle handle : state.selection) count += coreinterface::liveNode(handle) ? 1 : 0;
    return count;
  }
  INode* GetSelNode(int index) override {
    checkSelectionQuery();
    return liveSelectedNode(index);
  }
  ViewExp& GetViewExp(HWND window) override { return viewports::viewOf(window); }
  BOOL HitTestSelection(IPoint2 point, ViewExp& view, int flags) override {
    return (flags & HIT_SELECTION) && liveSelectedNode(0) && viewports::inSelectionHitArea(view, point);
  }
  INode* PickNode(HWND window, IPoint2 point, PickNodeCallback* filter) override {
    return viewports::nodeAt(window, point, filter);
  }

  void checkSelectionQuery() const {
    if (state.selectionQueriesFail) throw std::runtime_error("selection query failed");
  }
  // The selected node at `index` among those still alive, or null.
  INode* liveSelectedNode(int index) const {
    for (AnimHandle handle : state.selection) {
      INode* node = coreinterface::liveNode(handle);
      if (node && index-- == 0) return node;
    }
    return nullptr;
  }

  // A host reset brings back these defaults.
  struct State {
    bool recorderPresent = true;
    int sceneRedrawDisableDepth = 0;
    std::vector<hostctl::ViewRedraw> viewRedraws;
    TimeValue currentTime = 0;
    HWND mainWindow = nullptr;
    std::vector<AnimHandle> selection;  // by handle: a node deleted since leaves the selection
    bool selectionQueriesFail = false;
  };
  HostMacroRecorder recorder;
  State state;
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
  core().recorder.record = {};
  core().state = {};
  notifications::reset();
  actionmanager::reset();
  commandmode::reset();
  viewports::reset();
}

}  // namespace coreinterface

namespace hostctl {

std::vector<MacroRecorderCall> macroRecorderCalls() { return core().recorder.record.calls; }

int macroRecorderDisableDepth() { return core().recorder.record.disableDepth; }

void removeMacroRecorder() { core().state.recorderPresent = false; }

void setMainWindow(HWND window) { core().state.mainWindow = window; }

void setCurrentTime(int time) { core().state.currentTime = time; }

std::vector<ViewRedraw> viewRedraws() { return core().state.viewRedraws; }

void setSelection(const std::vector<INode*>& nodes) {
  std::vector<AnimHandle> handles;
  for (INode* node : nodes) handles.push_back(Animatable::GetHandleByAnim(node));
  core().state.selection = std::move(handles);
}

void failSelectionQueries(bool failing) { core().state.selectionQueriesFail = failing; }

int sceneRedrawDisableDepth() { return core().state.sceneRedrawDisableDepth; }

}  // namespace hostctl
