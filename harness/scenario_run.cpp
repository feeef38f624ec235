/*
 * Runs one scenario against a freshly reset host and turns what happens into transcript records
 * and a result. runScenario checks the steps first, then builds a ScenarioRun, whose run() passes
 * each step to the handler found for its kind and closes with finish(). Handlers share the run's
 * observations, message and call budgets and nesting depth. A failure met inside a plug-in
 * callback is held in a field and thrown once the handler has returned. Teardown goes in a fixed
 * order: scene, LibShutdown, held input, and at last the unloading of the module in the
 * destructor.
 */
#include "scenario_run.h"

#include <hostctl/host_control.h>
#include <hostctl/host_ui.h>
#include <hostctl/scene.h>

#include <stdexcept>

#include "end_checks.h"
#include "input_clock.h"
#include "platform_support.h"
#include "step_kinds.h"
#include "text.h"

FreshHost::FreshHost() {
  resetPlatform();
  hostctl::resetHost();
  init_HostScript();
}

// Undoes the constructor's resets in the opposite order: the host goes first, while the platform
// state is still in place.
FreshHost::~FreshHost() {
  hostctl::resetHost();
  resetPlatform();
}

ScenarioRun::ScenarioRun(const std::wstring& pluginPath, Transcript& transcript)
    : platformRun_(pluginPath), transcript_(transcript), answers_(*this) {
  // Loading waits for the constructor's body, when every member exists. If it throws, ~ScenarioRun
  // does not run, but the members already built are destroyed, so FreshHost still resets the host.
  module_.emplace(pluginPath);
  answers_.install();
}

ScenarioRun::~ScenarioRun() {
  // Unless finish() ran: LibShutdown, then the module is unloaded, before the desktop it was bound to
  // is destroyed.
  releaseScene();
  // Reset by hand because answers_ and names_ are declared after module_: left to member
  // destruction, they would be gone before the module is unloaded.
  module_.reset();
}

// Runs twice in a finished run, from finish() and again from the destructor, so each call here
// must also work on an emptied scene.
void ScenarioRun::releaseScene() {
  // The scene goes while the plug-in is loaded: its controllers are the plug-in's.
  names_.dropRigs();
  hostctl::setSelection({});
  hostctl::resetScene();
}

void ScenarioRun::record(const std::string& kind, const std::string& text,
                         std::vector<std::pair<std::string, std::string>> fields) {
  TranscriptRecord record{kind, text, step_ ? step_->file : file_, step_ ? step_->line : 0, depth_, std::move(fields)};
  transcript_.write(record);
}

void ScenarioRun::expectationFailed(const Step& step, const std::string& expected, const std::string& found) {
  // Only counts and records, without throwing, so the steps after a failed expectation still run.
  ++expectationsFailed_;
  const std::string source = messageText(step.source);
  record("failed",
         "FAILED " + step.file + ":" + std::to_string(step.line) + ": " + source + ": expected " + expected +
             ", found " + found,
         {{"step", source}, {"expected", expected}, {"found", found}});
}

void ScenarioRun::holdScenarioError(const ScenarioError& error) {
  // The first error is kept, since a step can throw just one and the later ones may only follow
  // from it.
  if (!heldError_) heldError_ = error;
}

void ScenarioRun::holdFailure(const std::string& message) {
  if (!heldFailure_) heldFailure_ = message;
}

void ScenarioRun::readLog() {
  for (const std::string& line : log_.newLines()) {
    observations_.logLines.push_back(line);
    record("log", "log " + line, {{"entry", line}});
  }
}

// Keys and buttons that the scenario left held are released once the plug-in is shut down, so that they
// reach no later run; input that cannot be released fails the run.
void ScenarioRun::releaseHeldInput() {
  // A budget of its own, as the last step may have spent all of messageBudget_. The :: below is
  // needed: the plain name would find this member, which takes no arguments.
  std::size_t budget = stepMessageLimit;
  try {
    ::releaseHeldInput(budget);
  } catch (const std::exception& error) {
    // Counted instead of thrown, because finish() still has the end record to write.
    ++expectationsFailed_;
    record("failed", std::string("FAILED releasing the input left held: ") + error.what(),
           {{"expected", "held input released"}, {"found", error.what()}});
  }
}

void ScenarioRun::pump() {
  if (queueing_) return;
  messagesDispatched_ += pumpMessages(messageBudget_);
  if (messageBudget_ == 0) {
    throw std::runtime_error("the message loop was still busy after " + std::to_string(messagesGranted_) +
                             " messages: the session would hang");
  }
}

void ScenarioRun::pumpInput() {
  // Granted and remaining amounts grow together, so that an error names the full allowance: a step
  // with two inputs may use 10000 + 2 * 1000 = 12000.
  messagesGranted_ += inputAllowance;
  messageBudget_ += inputAllowance;
  scriptCallsGranted_ += inputAllowance;
  scriptCallBudget_ += inputAllowance;
  pump();
}

void ScenarioRun::scriptCalled() {
  // Tested before the decrement: the count is unsigned and must not wrap below zero. With 10000
  // granted, call 10001 throws, and so does each call after it until the budget grows.
  if (scriptCallBudget_ == 0) {
    throw std::runtime_error("the step made " + std::to_string(scriptCallsGranted_) +
                             " calls of the scenario's script functions: script that calls itself without end");
  }
  --scriptCallBudget_;
}

void ScenarioRun::checkErrorExpected() {
  StepObservations& observed = observations_;
  // Must run before the observations are replaced, and once more after the last step, or an error
  // nobody looked at would be lost. The failure names the step that was observed, which may lie
  // several expect steps back.
  if (!unexpectedErrorsFail_ || !observed.error || observed.errorExpected || !observed.step) return;
  expectationFailed(*observed.step, "no script error", "error: " + visibleText(*observed.error));
}

void ScenarioRun::pump(UINT first, UINT last) {
  MSG message;
  // The budget is tested before the peek, since PM_REMOVE would otherwise take a message off the
  // queue that is never dispatched.
  while (messageBudget_ > 0 && PeekMessageW(&message, nullptr, first, last, PM_REMOVE)) {
    --messageBudget_;
    ++messagesDispatched_;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  if (messageBudget_ == 0) {
    throw std::runtime_error("the message loop was still busy after " + std::to_string(messagesGranted_) +
                             " messages: the session would hang");
  }
}

void ScenarioRun::shutDownPlugin() {
  shutDown_ = true;
  module_->shutdown();
}

void RunObserver::scriptCallEntered(ScenarioRun&, ScriptGlobal, int, int) {}
void RunObserver::scriptCallReturned(ScenarioRun&, ScriptGlobal, int, int) {}
void RunObserver::answerDone(ScenarioRun&, const std::string&, int) {}
void RunObserver::bridgeFunctionCalled(ScenarioRun&, const std::string&) {}

void ScenarioRun::runStep(const Step& step) {
  inputClock().nextStep();
  // An expect step keeps the observations, so several in a row can look at the same call.
  if (step.kind != "expect") {
    checkErrorExpected();
    observations_ = StepObservations{};
    observations_.step = &step;
  }
  // Set after checkErrorExpected(), whose record thus still carries the line of the step before.
  step_ = &step;
  messagesGranted_ = messageBudget_ = stepMessageLimit;
  scriptCallsGranted_ = scriptCallBudget_ = stepScriptCallLimit;
  try {
    // The lookup's result is used untested, so the kind must be a known one by now.
    findStepKind(step.kind)->run(*this, step);
  } catch (const HostScriptException& error) {
    // A script error that reaches the host's caller, as the controller's dispatch passes them on.
    const std::string message = toUtf8(error.message());
    // Not yet a failure: the error is stored, and the next step that is not an expect, or the end
    // of the run, decides.
    observations_.error = message;
    record("error", "error: " + visibleText(message), {{"message", message}});
  }
  readLog();
  // Thrown after readLog(), so that the step's log lines reach the transcript first. A held
  // scenario error goes before a held failure.
  if (heldError_) throw *heldError_;
  if (heldFailure_) throw std::runtime_error(*heldFailure_);
}

RunResult ScenarioRun::run(const Scenario& scenario) {
  file_ = scenario.file;
  RunResult result = RunResult::passed;
  try {
    for (const Step& step : scenario.steps) {
      runStep(step);
      if (observer_) observer_->stepDone(*this, step);
      if (shutDown_) break;
    }
    checkErrorExpected();
  } catch (const ScenarioError& error) {
    recordScenarioError(error, transcript_);
    finish("stopped at a scenario error");
    throw;
  } catch (const std::exception& error) {
    const std::string source = messageText(step_->source);
    const std::string message = messageText(error.what());
    record("error", "error " + step_->file + ":" + std::to_string(step_->line) + ": " + source + ": " + message,
           {{"step", source}, {"message", message}});
    result = RunResult::expectationFailed;
  }
  finish(result == RunResult::passed ? "" : "stopped at a step error");
  // Read after finish(), which may raise the count itself for things left behind or input not
  // released.
  return expectationsFailed_ > 0 ? RunResult::expectationFailed : result;
}

void ScenarioRun::finish(const std::string& stop) {
  step_ = nullptr;
  depth_ = 0;
  releaseScene();
  module_->shutdown();
  readLog();
  // Asked only after LibShutdown, when the plug-in has had its chance to let go of everything; the
  // argument says whether the run stopped early.
  std::vector<std::string> leftBehind = leftBehindAtShutdown(!stop.empty());
  if (observer_) {
    for (std::string& found : observer_->shutDown(*this)) leftBehind.push_back(std::move(found));
  }
  for (const std::string& left : leftBehind) {
    ++expectationsFailed_;
    record("failed", "FAILED " + left, {{"expected", "nothing left behind"}, {"found", left}});
  }
  releaseHeldInput();
  // Worked out last, so that failures of the teardown are in the count. An early stop hides the
  // count: two failed expectations and then a step error give "stopped at a step error".
  const std::string outcome = !stop.empty()          ? stop
                              : expectationsFailed_ > 0 ? std::to_string(expectationsFailed_) + " failed"
                                                        : "every expectation held";
  record("end", "end: " + outcome + ", plug-in shut down", {{"outcome", outcome}});
}

void recordScenarioError(const ScenarioError& error, Transcript& transcript) {
  if (transcript.format() != TranscriptFormat::jsonLines) return;
  for (const ScenarioProblem& problem : error.problems()) {
    transcript.write(TranscriptRecord{"scenarioError", problem.place() + ": " + problem.message, problem.file, problem.line, 0,
                                      {{"message", problem.message}}});
  }
}

void reportScenarioError(const ScenarioError& error, Transcript& transcript, std::ostream& errors) {
  errors << error.what() << "\n";
  recordScenarioError(error, transcript);
}

void recordNotRun(Transcript& transcript, const std::string& file) {
  const std::string outcome = "not run, the file has errors";
  transcript.write(TranscriptRecord{"end", "end: " + outcome, file, 0, 0, {{"outcome", outcome}}});
}

RunResult runScenario(const Scenario& scenario, const std::wstring& pluginPath, Transcript& transcript,
                      std::ostream& errors) {
  try {
    // Checked before a ScenarioRun exists, so a file with bad steps never loads the plug-in.
    checkSteps(scenario);
  } catch (const ScenarioError& error) {
    reportScenarioError(error, transcript, errors);
    recordNotRun(transcript, scenario.file);
    return RunResult::scenarioError;
  }
  try {
    ScenarioRun run(pluginPath, transcript);
    return run.run(scenario);
  } catch (const ScenarioError& error) {
    // The run has recorded it before its end record.
    errors << error.what() << "\n";
    return RunResult::scenarioError;
  } catch (const hostctl::PluginLoadError& error) {
    // The constructor threw, so no step ran and finish() wrote no end record; a JSON transcript
    // gets this record instead.
    errors << "vlxr-host: " << visibleText(error.what()) << "\n";
    if (transcript.format() == TranscriptFormat::jsonLines) {
      transcript.write(TranscriptRecord{"pluginError", error.what(), scenario.file, 0, 0, {{"message", error.what()}}});
    }
    return RunResult::pluginNotLoaded;
  }
}
