// The host's core interface: the application as a plug-in sees it.
#pragma once

#include <windows.h>

#include "hostsdk/action_table.h"
#include "hostsdk/command_mode.h"
#include "hostsdk/heap.h"
#include "hostsdk/macro_recorder.h"
#include "hostsdk/types.h"
#include "hostsdk/view_exp.h"

class INode;
class ReferenceTarget;

// Flags of RedrawViews.
inline constexpr DWORD REDRAW_INTERACTIVE = 2;
inline constexpr DWORD REDRAW_NORMAL = 8;

class HOSTSDK_API Interface : public HostHeapOperators {
 public:
  virtual ~Interface();
  // The macro recorder, or null when the host has none.
  virtual MacroRecorder* GetMacroRecorder() = 0;

  // Scene redraw suspension nests: each DisableSceneRedraw needs its EnableSceneRedraw.
  virtual void DisableSceneRedraw() = 0;
  virtual void EnableSceneRedraw() = 0;
  virtual int IsSceneRedrawDisabled() = 0;
  // Redraws the viewports at `time`; `changed` names the object that changed, if any.
  virtual void RedrawViews(TimeValue time, DWORD flags = REDRAW_NORMAL, ReferenceTarget* changed = nullptr) = 0;
  // The current animation time.
  virtual TimeValue GetTime() = 0;
  // The host's main window, or null before it exists.
  virtual HWND GetMAXHWnd() = 0;
  // The action manager, or null when the host has none.
  virtual IActionManager* GetActionManager() = 0;
  // The current command mode, or null when there is none.
  virtual CommandMode* GetCommandMode() = 0;
  // The selected nodes, by index from 0 to GetSelNodeCount() - 1; null outside that range.
  virtual int GetSelNodeCount() = 0;
  virtual INode* GetSelNode(int index) = 0;
  // The viewport that `window` belongs to (the window itself or its nearest ancestor that is a viewport);
  // a view that is not alive when there is none. The reference stays valid while the window exists.
  virtual ViewExp& GetViewExp(HWND window) = 0;
  // Whether a press at `point` (client coordinates of the view's window) hits what `flags` asks for;
  // with HIT_SELECTION: whether it acts on the current selection as a whole.
  virtual BOOL HitTestSelection(IPoint2 point, ViewExp& view, int flags) = 0;
  // The node under `point` (client coordinates of `window`) that `filter` accepts (any when null), or null.
  virtual INode* PickNode(HWND window, IPoint2 point, PickNodeCallback* filter = nullptr) = 0;
};

// The host's core interface; it exists for the whole life of the process.
HOSTSDK_API Interface* GetCOREInterface();
