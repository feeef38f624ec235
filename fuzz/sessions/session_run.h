// One session run in a fresh host, as vlxr-host runs a scenario, with the invariants checked after every
// step and after LibShutdown; and what it came to.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

enum class SessionOutcome {
  clean,           // every step ran, every invariant held, nothing was left behind
  finding,         // an invariant broke, something was left behind, a step failed, or an exception escaped
  hang,            // a step's message loop never became idle because a script answer re-posted its own
                   // notification (with those answers gone, the session does not hang)
  generatorFault,  // a scenario error: the generator wrote a step that cannot run
};

struct SessionResult {
  SessionOutcome outcome = SessionOutcome::clean;
  // The same for every instance of a fault, so that shrinking keeps to it; empty when clean.
  std::string fault;
  std::string detail;
  std::size_t steps = 0;     // steps that ran to their end
  std::size_t messages = 0;  // messages the run's loops dispatched
};

class SessionInvariants;

// Runs the scenario lines as the scenario file `name`, writing its transcript to `transcript`, with
// `invariants` (fresh ones unless given) checked.
SessionResult runSession(const std::vector<std::string>& lines, const std::string& name,
                         const std::wstring& pluginPath, std::ostream& transcript);
SessionResult runSession(const std::vector<std::string>& lines, const std::string& name,
                         const std::wstring& pluginPath, std::ostream& transcript, SessionInvariants& invariants);
