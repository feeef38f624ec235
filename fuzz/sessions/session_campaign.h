// A campaign of random sessions: each session generated from the campaign's seed and its number, run with
// the invariants checked, and each new fault shrunk to a short scenario file.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

class SessionInvariants;

#include "session_progress.h"

struct CampaignOptions {
  std::wstring pluginPath;
  std::uint64_t seed = 0;
  std::uint64_t first = 0;                  // the number of the first session
  std::optional<std::uint64_t> sessions;    // how many; without it, until the time is up
  std::optional<std::chrono::minutes> time;  // stop starting sessions once this is up
  unsigned jobs = 1;                        // processes sharing the sessions
  std::string findingsFolder = ".";
  ProgressCounters* progress = nullptr;     // counts the sessions and steps done, if given
  bool reportProgress = false;              // a progress line on standard error every few seconds
  // What session `number` is: by default a random one generated from the seed and the number.
  std::function<std::vector<std::string>(std::uint64_t number)> session;
  // The invariants checked on each run: by default the sessions' own.
  std::function<std::unique_ptr<SessionInvariants>()> invariants;
  // What a finding's file says its session was: by default the seed and the number.
  std::function<std::string(std::uint64_t number)> describe;
  std::string replayProgram = "vlxr-sessions";  // what a finding's file says replays it
};

struct CampaignTotals {
  std::uint64_t sessions = 0;
  std::uint64_t steps = 0;
  std::uint64_t messages = 0;
  std::uint64_t hangs = 0;  // sessions whose own script answers re-posted their notification for ever
  std::uint64_t generatorFaults = 0;
  std::map<std::string, std::uint64_t> findings;  // sessions per fault
  double seconds = 0;                             // how long the campaign took

  std::uint64_t findingCount() const;
  void add(const CampaignTotals& more);
  // One line per fault: "  COUNT x FAULT".
  void writeFindings(std::ostream& out) const;
};

// The seed of session `number` of a campaign.
std::uint64_t sessionSeed(std::uint64_t campaignSeed, std::uint64_t number);

// Runs the campaign, reporting each new fault (and where its shrunk scenario went) to `log` as it is found.
CampaignTotals runCampaign(const CampaignOptions& options, std::ostream& log);

// Runs scenario files with the campaign's invariants, writing their transcripts and a line for each file
// that finds something; 1 when one did, else 0.
int replayScenarios(const std::vector<std::string>& paths, const CampaignOptions& options, std::ostream& out);
