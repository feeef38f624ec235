// The invariants of re-entrant script events, checked after every script call of the plug-in returns and
// after every step, on top of the sessions' own (checked after every step).
#pragma once

#include <string>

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

  bool bindingChanged_ = false;  // since the last shortcut event was offered
  bool lastStopped_ = false;
  int shiftPresses_ = 0;         // Shift+press events raised
  int copiesCompleted_ = 0;      // world completion events
  // Script itself turned Escape checking on while the running gesture escape held it off: script reads what
  // it set, until that gesture ends.
  bool escapeSetInGesture_ = false;
  int notificationsInStep_ = 0;  // error notification events raised during the running step
};
