// One scenario run in a fresh host: the plug-in loaded through the host's plug-in loader, a host
// desktop, the script side's answers, the transcript, and the teardown on every way out (LibShutdown,
// the desktop destroyed, the host reset).
#pragma once

#include <windows.h>

#include <hostctl/default_host_ui.h>
#include <hostctl/host_desktop.h>
#include <hostctl/plugin_loader.h>
#include <hostsdk/hostsdk.h>

#include <cstddef>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "bridge_interface.h"
#include "fault_log_watch.h"
#include "kept_values.h"
#include "named_objects.h"
#include "platform_support.h"
#include "scenario.h"
#include "script_answers.h"
#include "transcript.h"

// What the run's exit code means.
enum class RunResult { passed = 0, expectationFailed = 1, scenarioError = 2, pluginNotLoaded = 3 };

// Checks and runs one scenario file in a fresh host, writing its transcript; scenario errors go to
// `errors` as FILE:LINE: message, and to the transcript as records.
RunResult runScenario(const Scenario& scenario, const std::wstring& pluginPath, Transcript& transcript,
                      std::ostream& errors);
// Writes a record per problem of the error into a JSON transcript (a text transcript leaves them to
// standard error).
void recordScenarioError(const ScenarioError& error, Transcript& transcript);
// Reports a scenario error on `errors`, and as records in a JSON transcript.
void reportScenarioError(const ScenarioError& error, Transcript& transcript, std::ostream& errors);
// The end record of a file that did not run because of its errors.
void recordNotRun(Transcript& transcript, const std::string& file);

// A script event as its record showed it: the code and the properties its script may use.
struct ObservedEvent {
  int code = 0;
  std::vector<std::pair<std::string, std::string>> properties;
};

// What the latest step that is not an expectation did, for the expectations after it.
struct StepObservations {
  std::vector<ObservedEvent> events;
  std::vector<std::string> logLines;
  bool called = false;  // a call, get, set or primitive ran
  std::string result;   // its result as shown
  std::optional<std::string> error;  // its error message, or that of a script error that reached the step
  bool errorExpected = false;  // an expectation after the step looked at the error
  const Step* step = nullptr;  // the step observed
};

class ScenarioRun;

// Watches a run beyond its transcript: the randomized sessions check the plug-in's state with it.
class RunObserver {
 public:
  virtual ~RunObserver() = default;
  // After each step of the scenario that ran to its end. A std::exception thrown here fails that step
  // with its message, as a step error naming the step, and stops the run.
  virtual void stepDone(ScenarioRun& run, const Step& step) = 0;
  // After LibShutdown, with the module still loaded: each text is recorded as a failed expectation.
  virtual std::vector<std::string> shutDown(ScenarioRun& run) = 0;
  // Around each call of a script global by the plug-in (`key` is the event code, phase or moment), at the
  // depth the call's answers run at (1 for a call from a step's own message loop). Nothing may be thrown
  // here: the call is inside the plug-in's guarded delivery.
  virtual void scriptCallEntered(ScenarioRun& run, ScriptGlobal global, int key, int depth);
  virtual void scriptCallReturned(ScenarioRun& run, ScriptGlobal global, int key, int depth);
  // After each answer of such a call that ran to its end, with its kind (set, pump, input, ...).
  virtual void answerDone(ScenarioRun& run, const std::string& kind, int depth);
  // After each bridge function that script called (a step's or an answer's), with its name.
  virtual void bridgeFunctionCalled(ScenarioRun& run, const std::string& function);
};

// The resets of the host and the platform around a run (constructed first, destroyed last).
class FreshHost {
 public:
  FreshHost();
  ~FreshHost();
  FreshHost(const FreshHost&) = delete;
  FreshHost& operator=(const FreshHost&) = delete;
};

class ScenarioRun {
 public:
  ScenarioRun(const std::wstring& pluginPath, Transcript& transcript);
  ~ScenarioRun();
  ScenarioRun(const ScenarioRun&) = delete;
  ScenarioRun& operator=(const ScenarioRun&) = delete;

  // Runs the steps in order; stops at a scenario error (rethrown after the teardown records) or at a
  // step that fails in a way the scenario did not ask for.
  RunResult run(const Scenario& scenario);

  void setObserver(RunObserver* observer) { observer_ = observer; }
  // Whether a script error that no expectation looks at fails the run (it does unless this is set false:
  // random sessions make such errors on purpose and watch the plug-in's invariants instead).
  void setUnexpectedErrorsFail(bool fail) { unexpectedErrorsFail_ = fail; }
  RunObserver* observer() { return observer_; }

  // For the steps.
  FPInterface* bridge() { return bridgeInterface(); }
  hostctl::HostDesktop& desktop() { return desktop_; }
  NamedObjects& names() { return names_; }
  KeptValues& kept() { return kept_; }
  ScriptAnswers& answers() { return answers_; }
  StepObservations& observations() { return observations_; }
  std::optional<hostctl::DefaultHostUi>& defaultUi() { return defaultUi_; }
  // The accelerators the scenario gave each action table.
  std::map<DWORD, std::vector<ACCEL>>& accelerators() { return accelerators_; }

  // Runs the message loop until it is idle. A step may dispatch at most stepMessageLimit messages, and
  // inputAllowance more for each input it injects, counting those of nested loops (a script answer that
  // pumps): a loop still busy then would run for ever, as a real session would be seen to hang (an answer
  // that posts its own notification again), and fails the step with an error that names it.
  void pump();
  // Runs the loop after an input that the step injected, which grows the step's budgets.
  void pumpInput();
  static constexpr std::size_t stepMessageLimit = 10000;
  static constexpr std::size_t stepScriptCallLimit = 10000;
  static constexpr std::size_t inputAllowance = 1000;
  // Counts a call of one of the scenario's script functions. A step may make stepScriptCallLimit of them,
  // and inputAllowance more for each input it injects: script that calls itself through the bridge
  // without end (each call keeping its error) dispatches no message, so only this stops it. Past the
  // budget every call throws, so that the step ends with a failure that names the budget.
  void scriptCalled();
  // The same for the messages from `first` to `last` only (PeekMessageW's filter), as script pumps the
  // mouse or the keyboard input alone; other messages stay queued.
  void pump(UINT first, UINT last);

  // While this lives, input steps leave their messages queued: pump() does nothing.
  class Queueing {
   public:
    explicit Queueing(ScenarioRun& run) : run_(run), was_(run.queueing_) { run_.queueing_ = true; }
    ~Queueing() { run_.queueing_ = was_; }
    Queueing(const Queueing&) = delete;
    Queueing& operator=(const Queueing&) = delete;

   private:
    ScenarioRun& run_;
    bool was_;
  };
  // Messages dispatched by the run's loops so far.
  std::size_t messagesDispatched() const { return messagesDispatched_; }

  // Adds a transcript record of the running step at the current nesting depth.
  void record(const std::string& kind, const std::string& text,
              std::vector<std::pair<std::string, std::string>> fields = {});
  // Whether a script event or function of the scenario is running.
  bool nested() const { return depth_ > 0; }
  // How many script events and functions of the scenario are running (0 in a step itself).
  int depth() const { return depth_; }
  // LibShutdown now, as the host calls it (from a script answer, while the plug-in may be running): the
  // steps after the running one are not run, and the end of the run does not shut the plug-in down again.
  void shutDownPlugin();
  // An expectation that did not hold: a transcript record naming the step.
  void expectationFailed(const Step& step, const std::string& expected, const std::string& found);

  // Records made inside a script event or function nest one level deeper while this lives.
  class Nesting {
   public:
    explicit Nesting(ScenarioRun& run) : run_(run) { ++run_.depth_; }
    ~Nesting() { --run_.depth_; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;

   private:
    ScenarioRun& run_;
  };

  // A scenario error or harness failure met inside a script callback, where it cannot pass through the
  // plug-in: kept until the step returns.
  void holdScenarioError(const ScenarioError& error);
  void holdFailure(const std::string& message);

 private:
  void runStep(const Step& step);
  void readLog();
  void releaseScene();
  // The end of every run: the scene released, LibShutdown, and the end record with the outcome, or with
  // `stop` when the run stopped early.
  void finish(const std::string& stop);
  void releaseHeldInput();
  // A script error of the step before that no expectation looked at fails the run.
  void checkErrorExpected();

  FreshHost freshHost_;
  FaultLogWatch log_;
  KeptValues kept_;
  hostctl::HostDesktop desktop_;
  std::optional<hostctl::DefaultHostUi> defaultUi_;
  PlatformRun platformRun_;  // around the module: it outlives the module's unloading
  std::optional<hostctl::PluginModule> module_;
  Transcript& transcript_;
  NamedObjects names_;
  ScriptAnswers answers_;
  StepObservations observations_;
  std::map<DWORD, std::vector<ACCEL>> accelerators_;
  std::string file_;  // of the scenario running
  const Step* step_ = nullptr;
  int depth_ = 0;
  int expectationsFailed_ = 0;
  RunObserver* observer_ = nullptr;
  bool unexpectedErrorsFail_ = true;
  std::size_t messagesGranted_ = 0;  // what the running step may dispatch in all
  std::size_t messageBudget_ = 0;    // what it may still dispatch
  std::size_t scriptCallsGranted_ = 0;
  std::size_t scriptCallBudget_ = 0;
  std::size_t messagesDispatched_ = 0;
  std::optional<ScenarioError> heldError_;
  std::optional<std::string> heldFailure_;
  bool shutDown_ = false;
  bool queueing_ = false;
};
