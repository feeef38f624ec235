#include "session_run.h"

#include <sstream>

#include "scenario_parser.h"
#include "scenario_run.h"
#include "session_invariants.h"
#include "step_kinds.h"
#include "transcript.h"

namespace {

constexpr const char* hangMessage = "the message loop was still busy after";

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// The failure the transcript reports last: a step error ("error FILE:LINE: STEP: MESSAGE", the message
// only) or a thing left behind ("FAILED ..."), with numbers left out of the fault's name so that the same
// fault keeps its name. Empty when there is none.
void reportedFailure(const std::string& transcript, const Scenario& scenario, SessionResult& result) {
  std::istringstream lines(transcript);
  for (std::string line; std::getline(lines, line);) {
    std::string message;
    if (line.rfind("FAILED ", 0) == 0) {
      message = line.substr(7);
    } else if (line.rfind("error " + scenario.file + ":", 0) == 0) {
      const size_t lineEnd = line.find(": ", 6 + scenario.file.size());
      const int number = std::stoi(line.substr(7 + scenario.file.size()));
      message = line.substr(lineEnd + 2);
      for (const Step& step : scenario.steps) {
        if (step.line == number && message.rfind(step.source + ": ", 0) == 0) message = message.substr(step.source.size() + 2);
      }
    } else {
      continue;
    }
    result.detail = message;
    result.fault.clear();
    for (char c : message) {
      if (c < '0' || c > '9') result.fault += c;
    }
  }
}

}  // namespace

SessionResult runSession(const std::vector<std::string>& lines, const std::string& name,
                         const std::wstring& pluginPath, std::ostream& out) {
  SessionInvariants invariants;
  return runSession(lines, name, pluginPath, out, invariants);
}

SessionResult runSession(const std::vector<std::string>& lines, const std::string& name,
                         const std::wstring& pluginPath, std::ostream& out, SessionInvariants& invariants) {
  SessionResult result;
  try {
    const Scenario scenario = parseScenario(name, joined(lines));
    checkSteps(scenario);
    std::ostringstream transcriptText;
    Transcript transcript(transcriptText, TranscriptFormat::text);
    RunResult ran = RunResult::passed;
    try {
      ScenarioRun run(pluginPath, transcript);
      run.setObserver(&invariants);
      run.setUnexpectedErrorsFail(false);
      ran = run.run(scenario);
      result.messages = run.messagesDispatched();
    } catch (const ScenarioError&) {
      out << transcriptText.str();
      throw;
    } catch (const std::exception& error) {
      // Nothing but a scenario error leaves a run: this came out of LibInitialize or LibShutdown.
      result.outcome = SessionOutcome::finding;
      result.fault = "exception out of an export";
      result.detail = error.what();
    }
    result.steps = invariants.stepsDone();
    out << transcriptText.str();
    if (result.outcome == SessionOutcome::finding) return result;
    if (const std::optional<Violation>& broken = invariants.violation()) {
      result.outcome = SessionOutcome::finding;
      result.fault = broken->invariant;
      result.detail = broken->detail;
    } else if (ran != RunResult::passed) {
      reportedFailure(transcriptText.str(), scenario, result);
      result.outcome = result.detail.rfind(hangMessage, 0) == 0 ? SessionOutcome::hang : SessionOutcome::finding;
    }
  } catch (const ScenarioError& error) {
    result.outcome = SessionOutcome::generatorFault;
    result.fault = "scenario error";
    result.detail = error.what();
  }
  return result;
}
