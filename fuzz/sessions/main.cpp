// vlxr-sessions: random sessions of the host harness's scenario steps over the default user interface,
// with the plug-in's invariants checked after every step, and each failing session shrunk to a short
// scenario file.
#include <windows.h>

#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "plugin_commands.h"
#include "session_campaign.h"
#include "session_generator.h"
#include "session_run.h"
#include "text.h"

namespace {

// The text restates defaults that are set elsewhere: the 1000 sessions in parseOptions, the folder
// and the job count in CampaignOptions. A changed default has to be changed here too.
constexpr const char* usage =
    "usage: vlxr-sessions [--plugin FILE] [--seed N] [--first N] [--sessions N] [--minutes M] [--jobs N]\n"
    "                     [--findings FOLDER]\n"
    "       vlxr-sessions [--plugin FILE] [--seed N] --print N\n"
    "       vlxr-sessions [--plugin FILE] --replay FILE...\n"
    "Runs random sessions (1000 unless --sessions or --minutes say otherwise) from the seed (a random one\n"
    "unless given; it is printed), the first numbered --first, spread over --jobs processes. A session whose\n"
    "invariants break is shrunk to a scenario file in the findings folder (the current one unless given).\n"
    "--print writes session N of the seed as a scenario; --replay runs scenario files with the invariants\n"
    "checked and writes their transcripts. Exit status: 0 nothing found, 1 findings, 2 usage.\n";

// Which mode runs follows from the fields: main looks at replay first, then at print, and runs a
// campaign when both are empty. So --print 3 --replay a.vlxr replays.
struct Options {
  CampaignOptions campaign;
  std::optional<std::uint64_t> print;
  std::vector<std::string> replay;
};

// Walks the arguments as pairs of option and value and returns nothing for malformed input, which
// main turns into the usage text and status 2. Defaults that depend on what else was given are
// filled in after the loop.
std::optional<Options> parseOptions(int argc, char** argv) {
  Options options;
  options.campaign.seed = std::random_device{}();
  try {
    for (int i = 1; i < argc; ++i) {
      const std::string option = argv[i];
      if (option == "--replay") {
        // Takes all the remaining arguments as paths, so --replay has to come last: in --replay
        // a.vlxr --seed 5 the last two words would be paths as well.
        options.replay.assign(argv + i + 1, argv + argc);
        if (options.replay.empty()) return std::nullopt;
        break;
      }
      if (i + 1 == argc) return std::nullopt;
      const std::string value = argv[++i];
      if (option == "--plugin") options.campaign.pluginPath = fromUtf8(value);
      else if (option == "--seed") options.campaign.seed = std::stoull(value);
      else if (option == "--first") options.campaign.first = std::stoull(value);
      else if (option == "--sessions") options.campaign.sessions = std::stoull(value);
      else if (option == "--minutes") options.campaign.time = std::chrono::minutes(std::stoul(value));
      else if (option == "--jobs") options.campaign.jobs = static_cast<unsigned>(std::stoul(value));
      else if (option == "--findings") options.campaign.findingsFolder = value;
      else if (option == "--print") options.print = std::stoull(value);
      else return std::nullopt;
    }
  } catch (const std::logic_error&) {
    // The number conversions throw invalid_argument for text without a number and out_of_range for
    // one too large; both derive from logic_error.
    return std::nullopt;
  }
  // The job count is also the step between a job's session numbers; with 0 the campaign would run
  // the same session again and again.
  if (options.campaign.jobs == 0) return std::nullopt;
  if (options.campaign.pluginPath.empty()) options.campaign.pluginPath = pluginBesideProgram();
  // Applies only when neither limit was given. With --minutes alone the count stays unset and the
  // clock ends the run; with both, the limit reached first does.
  if (!options.campaign.sessions && !options.campaign.time) options.campaign.sessions = 1000;
  // Progress every few seconds, for a person watching: only when standard error is a terminal.
  options.campaign.progress = &sharedProgressCounters();
  options.campaign.reportProgress = ::isatty(STDERR_FILENO) != 0;
  return options;
}

int campaign(const Options& options) {
  const CampaignOptions& campaign = options.campaign;
  // A step kind that the harness has and the generator lacks would go untested without a sign, so
  // the campaign does not start until the generator has a maker for it.
  const std::vector<std::string> missing = stepKindsNotGenerated();
  if (!missing.empty()) {
    std::cerr << "vlxr-sessions: the generator has no words for the step " << missing.front() << "\n";
    return 1;
  }
  std::cout << "vlxr-sessions: seed " << campaign.seed << ", sessions from " << campaign.first << std::endl;
  const CampaignTotals totals = runCampaign(campaign, std::cout);
  const std::uint64_t findings = totals.findingCount();
  std::cout << "vlxr-sessions: seed " << campaign.seed << ": " << totals.sessions << " sessions, " << totals.steps
            << " steps, " << totals.messages << " messages in " << static_cast<long long>(totals.seconds) << " s; "
            << totals.hangs << " stopped their own re-posting loop; " << findings << " findings, "
            << totals.generatorFaults << " generator faults\n";
  totals.writeFindings(std::cout);
  return findings > 0 || totals.generatorFaults > 0 ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> options = parseOptions(argc, argv);
  if (!options) {
    std::cerr << usage;
    return 2;
  }
  if (!options->replay.empty()) return replayScenarios(options->replay, options->campaign, std::cout);
  if (options->print) {
    // Uses the seed that a campaign gives its session of the same number, so these are the lines
    // that session N runs; --first plays no part.
    for (const std::string& line : generateSession(sessionSeed(options->campaign.seed, *options->print))) {
      std::cout << line << "\n";
    }
    return 0;
  }
  return campaign(*options);
}
