// Control of the host's user-interface state for tests and the harness: the main window the core
// interface reports, the current time, the command mode, and what was asked of scene and viewport redraws.
#pragma once

#include <hostsdk/api.h>
#include <windows.h>

#include <vector>

class INode;
class ReferenceTarget;

namespace hostctl {

struct ViewRedraw {
  int time = 0;
  DWORD flags = 0;
  ReferenceTarget* changed = nullptr;
  bool operator==(const ViewRedraw&) const = default;
};

// The window GetMAXHWnd reports (null after resetHost).
HOSTSDK_API void setMainWindow(HWND window);
// The time GetTime reports (0 after resetHost).
HOSTSDK_API void setCurrentTime(int time);
// Every RedrawViews since resetHost, in order.
HOSTSDK_API std::vector<ViewRedraw> viewRedraws();
// How many DisableSceneRedraw calls are not yet matched by EnableSceneRedraw (0 after resetHost); below
// zero after more EnableSceneRedraw calls than DisableSceneRedraw calls. Redraw is suspended while it is
// above 0.
HOSTSDK_API int sceneRedrawDisableDepth();

// The action table `id` from now on has these accelerators (none for an empty list: GetHAccel is null).
// Tables exist until resetHost.
HOSTSDK_API void setActionTable(DWORD id, const std::vector<ACCEL>& accelerators);
// What AcceleratorsEnabled reports (true after resetHost).
HOSTSDK_API void setAcceleratorsEnabled(bool enabled);
// While set, AcceleratorsEnabled throws std::runtime_error, as a host whose action system is broken would
// (cleared by resetHost).
HOSTSDK_API void failAcceleratorQueries(bool failing);
// While set, FindTable throws std::runtime_error, as a host whose action system is broken would (cleared
// by resetHost).
HOSTSDK_API void failActionTableLookups(bool failing);
// The core interface offers no action manager from now until resetHost.
HOSTSDK_API void removeActionManager();

// The core interface's command mode from now on is one of class `classNumber` (none after resetHost).
HOSTSDK_API void setCommandMode(int classNumber);
// The core interface has no command mode from now on.
HOSTSDK_API void clearCommandMode();

// The host's selection from now on (empty after resetHost). The nodes stay the scene's; a node deleted
// later leaves the selection.
HOSTSDK_API void setSelection(const std::vector<INode*>& nodes);
// While set, the selected-node count query throws std::runtime_error, as a host whose scene is broken
// would (cleared by resetHost).
HOSTSDK_API void failSelectionQueries(bool failing);

// Registrations of host notifications for `code` currently in place.
HOSTSDK_API int notificationRegistrations(int code);

// One RegisterNotification or UnRegisterNotification call as the host received it.
struct NotificationCall {
  bool registering = false;
  int code = 0;
  void* param = nullptr;
  bool operator==(const NotificationCall&) const = default;
};
// Every RegisterNotification and UnRegisterNotification call since resetHost, in order, whether it changed
// the registrations or not.
HOSTSDK_API std::vector<NotificationCall> notificationCalls();

}  // namespace hostctl
