#include "reentrancy_invariants.h"

#include <hostctl/heap_faults.h>
#include <hostctl/host_inputs.h>
#include <hostsdk/hostsdk.h>
#include <win32_activation.h>

#include <algorithm>

#include "bridge/native_bridge.h"

namespace {

constexpr int comFrameEvent = 2;
constexpr int buttonCommandEvent = 4;
constexpr int shortcutEvent = 5;
constexpr int errorNotificationEvent = 6;
constexpr int armedShiftPressEvent = 8;
constexpr int shiftPressEvent = 7;
constexpr int worldCompletionEvent = 9;

// Trace lines of failures (text, message id, wParam), but for a failed script event: its failure is left for
// script to find in ShortcutError, with no notification.
bool notifiedFailure(const std::string& line) {
  return line.find(" msg=") != std::string::npos && line.find("HostScript event failed") == std::string::npos;
}

// Events that the subclass procedure raises after the window's own processing of the message: that
// processing ran inside the module's activation context, as the subclassing did.
bool afterDefaultProcessing(int code) {
  return code == comFrameEvent || code == buttonCommandEvent || code == armedShiftPressEvent;
}

bool changesBinding(const std::string& function) {
  return function == "Start" || function == "Dispose" || function == "StartClient" || function == "DisposeClient";
}

bool isKeyPress(UINT message) { return message == WM_KEYDOWN || message == WM_SYSKEYDOWN; }

}  // namespace

// Every injected input has a time of its own (GetMessageTime), so a key press is known by its time.
void ReentrancyInvariants::checkHostDeliveries(const std::string& where) {
  const std::vector<hostctl::HostInput> inputs = hostctl::hostInputs();
  hostctl::forgetHostInputs();
  for (const hostctl::HostInput& input : inputs) {
    const std::string message = "message " + std::to_string(input.message) + " of time " +
                                std::to_string(input.time) + ", wParam " + std::to_string(input.wParam);
    if (!delivered_.emplace(input.window, input.message, input.time, input.wParam).second) {
      noteViolation({"an input reached a host window twice", message + ", seen " + where});
    }
    if (isKeyPress(input.message) && takenPresses_.count(input.time) != 0) {
      noteViolation({"a key press that script took reached the host", message + ", seen " + where});
    }
  }
}

void ReentrancyInvariants::bindingChanges() {
  bindingChanged_ = true;
  ++binding_;
}

void ReentrancyInvariants::checkAnswersGone(const std::string& when, bool accepted) {
  const NativeBridge& bridge = loadedBridge();
  if (bridge.nativeCommand != 0 || bridge.acceptedKey != 0 || bridge.acceptedCommand != 0 || accepted) {
    noteViolation({"an answer outlived a binding change",
                   when + ": NativeCommand " + std::to_string(bridge.nativeCommand) +
                       (accepted ? ", NativeAccepted true" : "") + ", accepted key " +
                       std::to_string(bridge.acceptedKey) + ", accepted command " +
                       std::to_string(bridge.acceptedCommand)});
  }
}

void ReentrancyInvariants::checkWorldCopies() {
  const NativeBridge& bridge = loadedBridge();
  const bool strayArm = std::any_of(bridge.trackedWindows.begin(), bridge.trackedWindows.end(), [&](const TrackedWindow& record) {
    return record.armed && (!bridge.worldArmed || bridge.worldCompletionPosted);
  });
  if (strayArm) {
    noteViolation({"a track bar armed without its world copy",
                   std::string("WorldArmed ") + (bridge.worldArmed ? "set" : "clear") + ", completion " +
                       (bridge.worldCompletionPosted ? "posted" : "not posted")});
  }
  if (copiesCompleted_ > shiftPresses_) {
    noteViolation({"a world copy completed more often than armed",
                   std::to_string(copiesCompleted_) + " completions after " + std::to_string(shiftPresses_) +
                       " Shift+presses"});
  }
}

void ReentrancyInvariants::checkEscape(const std::string& where) {
  if (!loadedBridge().gestureEscapeActive) escapeSetInGesture_ = false;
  if (loadedBridge().gestureEscapeActive && escape_enabled != 0 && !escapeSetInGesture_) {
    noteViolation({"Escape checking on during a gesture escape", "escape_enabled is " +
                                                                     std::to_string(escape_enabled) + " " + where});
  }
}

void ReentrancyInvariants::checkActivationContext(int code) {
  using win32ctl::ContextualCall;
  HANDLE moduleContext = win32ctl::activationContextOfLastCall(ContextualCall::SetSubclass);
  HANDLE processing = win32ctl::activationContextOfLastCall(ContextualCall::DefSubclass);
  if (moduleContext && processing != moduleContext) {
    noteViolation({"default processing outside the module's activation context",
                   "before event " + std::to_string(code) + ", DefSubclassProc ran in " +
                       (processing ? "another context" : "no context")});
  }
}

void ReentrancyInvariants::scriptCallEntered(ScenarioRun&, ScriptGlobal global, int key, int depth) {
  if (global == ScriptGlobal::event && key == errorNotificationEvent) ++notificationsInStep_;
  if (global == ScriptGlobal::event && afterDefaultProcessing(key)) checkActivationContext(key);
  if (global == ScriptGlobal::event && key == shortcutEvent) {
    bindingChanged_ = false;
    offers_.push_back({GetMessageTime(), binding_});
  }
  if (global == ScriptGlobal::event && key == shiftPressEvent) ++shiftPresses_;
  if (global == ScriptGlobal::event && key == worldCompletionEvent) ++copiesCompleted_;
  checkEscape("as a script call " + std::to_string(depth) + " deep begins");
  checkWorldCopies();
  checkHostDeliveries("as a script call " + std::to_string(depth) + " deep begins");
}

void ReentrancyInvariants::scriptCallReturned(ScenarioRun&, ScriptGlobal global, int key, int depth) {
  const NativeBridge& bridge = loadedBridge();
  checkEscape("as a script call " + std::to_string(depth) + " deep returns");
  if (bridge.stopped != lastStopped_) bindingChanges();
  lastStopped_ = bridge.stopped;
  if (bindingChanged_) checkAnswersGone("as a script call returns after a binding change", false);
  // The gate reads NativeAccepted right after the event returns: set, and on the same binding, the key
  // press is taken.
  if (global == ScriptGlobal::event && key == shortcutEvent && !offers_.empty()) {
    const Offer offer = offers_.back();
    offers_.pop_back();
    if (bridge.nativeAccepted && offer.binding == binding_) takenPresses_.insert(offer.time);
  }
  checkWorldCopies();
  checkHostDeliveries("as a script call " + std::to_string(depth) + " deep returns");
}

void ReentrancyInvariants::bridgeFunctionCalled(ScenarioRun&, const std::string& function) {
  const NativeBridge& bridge = loadedBridge();
  // StartClient of a new client and DisposeClient of one that leaves others bound change nothing.
  const bool resets = function == "Start" || function == "Dispose";
  if (resets || (changesBinding(function) && bridge.stopped != lastStopped_)) {
    bindingChanges();
    checkAnswersGone("right after " + function, bridge.nativeAccepted);
  }
  lastStopped_ = bridge.stopped;
}

void ReentrancyInvariants::answerDone(ScenarioRun&, const std::string& kind, int depth) {
  if (kind == "escape" && loadedBridge().gestureEscapeActive) escapeSetInGesture_ = true;
  checkEscape("after an answer " + std::to_string(depth) + " deep");
  checkHostDeliveries("after an answer " + std::to_string(depth) + " deep");
}

void ReentrancyInvariants::stepDone(ScenarioRun& run, const Step& step) {
  // A fail step only makes calls fail later; the checks would meet its heap refusals themselves. A heap
  // refusal that a step's answers left pending is not for the checks, nor for the next step.
  if (step.kind == "fail") return;
  hostctl::failNextAllocations(0);
  const NativeBridge& bridge = loadedBridge();
  // The log is read when the step ends: its failures were notified during the step, or the notification
  // is still queued.
  const std::vector<std::string>& lines = run.observations().logLines;
  const auto failures = std::count_if(lines.begin(), lines.end(), notifiedFailure);
  if (failures > 0 && notificationsInStep_ == 0 && !bridge.stopped && !bridge.notificationPosted) {
    noteViolation({"a traced failure was not notified", lines[static_cast<std::size_t>(
                                                            std::find_if(lines.begin(), lines.end(), notifiedFailure) -
                                                            lines.begin())]});
  }
  notificationsInStep_ = 0;
  if (bridge.stopped != lastStopped_) bindingChanges();
  lastStopped_ = bridge.stopped;
  if (bindingChanged_) checkAnswersGone("after the step, with no shortcut offered since the binding changed", false);
  checkWorldCopies();
  checkEscape("at top level");
  checkHostDeliveries("after the step");
  SessionInvariants::stepDone(run, step);
}
