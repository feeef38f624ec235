#include "session_invariants.h"

#include <hostctl/host_ui.h>
#include <hostctl/macro_recorder_control.h>
#include <win32_control.h>
#include <win32_desktop.h>

#include <algorithm>
#include <stdexcept>

#include "bridge/dispatch_window.h"
#include "bridge/native_bridge.h"
#include "bridge_interface.h"

const NativeBridge& loadedBridge() { return *static_cast<const NativeBridge*>(bridgeInterface()); }

namespace {

struct PostedFlag {
  const char* name;
  bool NativeBridge::*flag;
  WPARAM code;
};

constexpr PostedFlag postedFlags[] = {
    {"notificationPosted", &NativeBridge::notificationPosted, errorNotification},
    {"worldCompletionPosted", &NativeBridge::worldCompletionPosted, worldCompletionNotification},
    {"comCompletionPosted", &NativeBridge::comCompletionPosted, comCompletionNotification},
    {"trackEditPosted", &NativeBridge::trackEditPosted, trackEditNotification},
};

bool queued(const std::vector<MSG>& queue, HWND window, WPARAM code) {
  return std::any_of(queue.begin(), queue.end(), [&](const MSG& message) {
    return message.hwnd == window && message.message == dispatchMessage && message.wParam == code;
  });
}

std::optional<Violation> gestureViolation(const NativeBridge& bridge) {
  if (bridge.gestureEscapeActive && bridge.stopped) {
    return Violation{"gesture escape on a stopped bridge", "Escape checking is held off by a bridge that is not bound"};
  }
  if (bridge.gestureEndRequested) {
    return Violation{"gesture end left pending", "the end was asked for, but no native call is running to finish it"};
  }
  if (escape_enabled == 0 && !bridge.gestureEscapeActive) {
    return Violation{"Escape checking off", "escape_enabled is 0 with no gesture escape running"};
  }
  return std::nullopt;
}

std::optional<Violation> suspensionViolation(const NativeBridge& bridge) {
  const int redraw = hostctl::sceneRedrawDisableDepth();
  if (redraw != (bridge.comRedrawSuspended ? 1 : 0)) {
    return Violation{"scene redraw unbalanced", "suspended " + std::to_string(redraw) + " deep, comRedrawSuspended " +
                                                    (bridge.comRedrawSuspended ? "set" : "clear")};
  }
  if (bridge.comFrameActive) return Violation{"COM frame left open", "comFrameActive is set between messages"};
  if (GetCOREInterface()->GetMacroRecorder() && hostctl::macroRecorderDisableDepth() != 0) {
    return Violation{"macro recorder unbalanced",
                     "suspended " + std::to_string(hostctl::macroRecorderDisableDepth()) + " deep"};
  }
  return std::nullopt;
}

std::optional<Violation> postedFlagViolation(const NativeBridge& bridge) {
  const std::vector<MSG> queue = win32ctl::queuedMessages();
  for (const PostedFlag& posted : postedFlags) {
    if (bridge.*posted.flag && !queued(queue, bridge.dispatchWindow, posted.code)) {
      return Violation{std::string("posted flag stuck: ") + posted.name, "set, but its message is not in the queue"};
    }
  }
  return std::nullopt;
}

std::optional<Violation> bindingViolation(const NativeBridge& bridge) {
  if (bridge.stopped != bridge.clients.empty()) {
    return Violation{"clients and stopped disagree", std::to_string(bridge.clients.size()) + " clients, bridge " +
                                                         (bridge.stopped ? "stopped" : "bound")};
  }
  if (bridge.stopped && (bridge.dispatchWindow || bridge.messageHook || bridge.faultHandler ||
                         !bridge.trackedWindows.empty())) {
    return Violation{"stopped bridge holds resources", "a dispatch window, hook, fault handler or tracked window"};
  }
  if (!bridge.stopped && (!IsWindow(bridge.dispatchWindow) || !bridge.messageHook)) {
    return Violation{"bound bridge incomplete", "no live dispatch window or no hook"};
  }
  if (win32ctl::hookCount() != (bridge.messageHook ? 1u : 0u)) {
    return Violation{"hooks disagree", std::to_string(win32ctl::hookCount()) + " hooks installed"};
  }
  if (win32ctl::vectoredHandlerCount() != (bridge.faultHandler ? 1u : 0u)) {
    return Violation{"exception handlers disagree", std::to_string(win32ctl::vectoredHandlerCount()) + " registered"};
  }
  const bool deadRecord = std::any_of(bridge.trackedWindows.begin(), bridge.trackedWindows.end(),
                                      [](const TrackedWindow& record) { return !IsWindow(record.window); });
  if (deadRecord || win32ctl::subclassCount() != bridge.trackedWindows.size()) {
    return Violation{"tracked windows and subclasses disagree",
                     std::to_string(bridge.trackedWindows.size()) + " records" + (deadRecord ? " (one dead)" : "") +
                         ", " + std::to_string(win32ctl::subclassCount()) + " subclasses"};
  }
  return std::nullopt;
}

std::optional<Violation> firstViolation() {
  if (win32ctl::callbackEscapes() > 0) {
    return Violation{"exception out of a callback", std::to_string(win32ctl::callbackEscapes()) + " crossings"};
  }
  const NativeBridge& bridge = loadedBridge();
  if (bridge.nativeCallDepth != 0) {
    return Violation{"native call depth not 0", "nativeCallDepth is " + std::to_string(bridge.nativeCallDepth)};
  }
  for (auto check : {gestureViolation, suspensionViolation, postedFlagViolation, bindingViolation}) {
    if (std::optional<Violation> broken = check(bridge)) return broken;
  }
  return std::nullopt;
}

}  // namespace

void SessionInvariants::noteViolation(const Violation& violation) {
  if (!violation_) violation_ = violation;
}

void SessionInvariants::stepDone(ScenarioRun&, const Step&) {
  if (!violation_) violation_ = firstViolation();
  if (const std::optional<Violation>& broken = violation_) {
    throw std::runtime_error("invariant broken: " + broken->invariant + " (" + broken->detail + ")");
  }
  ++stepsDone_;
}

std::vector<std::string> SessionInvariants::shutDown(ScenarioRun&) {
  const NativeBridge& bridge = loadedBridge();
  std::vector<std::string> left;
  auto require = [&](bool holds, const std::string& what) {
    if (holds) return;
    left.push_back("after LibShutdown " + what);
    if (!violation_) violation_ = Violation{"after LibShutdown: " + what, ""};
  };
  require(bridge.stopped && bridge.clients.empty(), "the bridge is still bound or has clients");
  require(bridge.nativeCallDepth == 0, "nativeCallDepth is not 0");
  require(!bridge.gestureEscapeActive && !bridge.gestureEndRequested, "a gesture escape is still active");
  require(!bridge.dispatchWindow && !bridge.messageHook && !bridge.faultHandler && bridge.trackedWindows.empty(),
          "the bridge still holds a window, hook, handler or tracked window");
  require(std::none_of(std::begin(postedFlags), std::end(postedFlags),
                       [&](const PostedFlag& posted) { return bridge.*posted.flag; }),
          "a posted flag is still set");
  require(!bridge.comRedrawSuspended, "comRedrawSuspended is still set");
  return left;
}
