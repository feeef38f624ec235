// The invariants of re-entrant script events, checked after every script call of the plug-in returns and
// after every step, on top of the sessions' own (checked after every step).
#pragma once

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <windows.h>

#include "session_invariants.h"

// - After a binding change (Start, Dispose, a reset, a teardown), none of the old binding's answers
//   remain: NativeCommand 0, NativeAccepted false, no accepted key; and none comes back before a shortcut
//   event of the new binding has been offered.
// - No track bar is armed unless its world copy is armed and not completed, and each Shift+press completes
//   at most one world copy.
// - While a gesture escape runs, Escape checking reads 0 wherever script can read it (as a script call
//   begins and returns, after each of its answers) and at top level.
// - Every traced failure (but a failed script event's) is followed by an error notification, posted or
//   raised, unless the bridge is stopped.
// - The window's own processing before the subclass procedure's events ran in the module's activation
//   context.
// - Each input message reaches a host window's procedure at most once, and a key press that the shortcut
//   event took (NativeAccepted true as the event returned, on the binding it was offered on) not at all.
//   Auto-repeats that the gate takes without asking script are only held to at most once.
class ReentrancyInvariants : public SessionInvariants {
 public:
  void stepDone(ScenarioRun& run, const Step& step) override;
  void scriptCallEntered(ScenarioRun& run, ScriptGlobal global, int key, int depth) override;
  void scriptCallReturned(ScenarioRun& run, ScriptGlobal global, int key, int depth) override;
  void bridgeFunctionCalled(ScenarioRun& run, const std::string& function) override;
  void answerDone(ScenarioRun& run, const std::string& kind, int depth) override;

 private:
  // NativeAccepted is script's to set again at once; `accepted` is whether it counts (right after the call).
  void checkAnswersGone(const std::string& when, bool accepted);
  void checkWorldCopies();
  void checkEscape(const std::string& where);
  void checkActivationContext(int code);
  // Reads the host windows' record of input since the last check and empties it.
  void checkHostDeliveries(const std::string& where);
  void bindingChanges();

  bool bindingChanged_ = false;  // since the last shortcut event was offered
  bool lastStopped_ = false;
  int shiftPresses_ = 0;         // Shift+press events raised
  int copiesCompleted_ = 0;      // world completion events
  // Script itself turned Escape checking on while the running gesture escape held it off: script reads what
  // it set, until that gesture ends.
  bool escapeSetInGesture_ = false;
  int notificationsInStep_ = 0;  // error notification events raised during the running step

  // Shortcut events that are running, innermost last: the time of the key press offered and the binding
  // it was offered on.
  struct Offer {
    long time;
    int binding;
  };
  std::vector<Offer> offers_;
  int binding_ = 0;                                       // counts binding changes
  std::set<long> takenPresses_;                           // times of the key presses script took
  std::set<std::tuple<HWND, unsigned, long, WPARAM>> delivered_;  // (window, message, time, wParam)
};
