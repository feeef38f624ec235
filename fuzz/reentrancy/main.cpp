// vlxr-reentrancy: every starting state x trigger x handler action, one and two script events deep, run
// as scenarios with the re-entrancy invariants checked after every script call and every step; a failing
// combination is shrunk to a scenario file.
#include <algorithm>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "plugin_commands.h"
#include "reentrancy_invariants.h"
#include "reentrancy_space.h"
#include "session_campaign.h"
#include "text.h"

namespace {

constexpr const char* usage =
    "usage: vlxr-reentrancy [--plugin FILE] [--all | --slice PART/PARTS | --first N --count N] [--jobs N]\n"
    "                       [--findings FOLDER]\n"
    "       vlxr-reentrancy [--plugin FILE] --print N\n"
    "       vlxr-reentrancy [--plugin FILE] --replay FILE...\n"
    "Runs combinations of a starting state, a trigger and the actions of its event's handler, one and two\n"
    "events deep: all of them (--all), part PART of PARTS of the fixed slice (--slice, 0/1 by default), or\n"
    "COUNT from number N. A failing combination is shrunk to a scenario file in the findings folder (the\n"
    "current one unless given). --print writes combination N as a scenario; --replay runs scenario files\n"
    "with the invariants checked. Exit status: 0 nothing found, 1 findings, 2 usage.\n";

struct Options {
  CampaignOptions campaign;
  std::optional<std::vector<std::uint64_t>> numbers;  // the slice's; all from `first` without them
  std::optional<std::uint64_t> print;
  std::vector<std::string> replay;
};

bool parseSlice(const std::string& value, Options& options) {
  const size_t slash = value.find('/');
  if (slash == std::string::npos) return false;
  const unsigned part = static_cast<unsigned>(std::stoul(value.substr(0, slash)));
  const unsigned parts = static_cast<unsigned>(std::stoul(value.substr(slash + 1)));
  if (parts == 0 || part >= parts) return false;
  options.numbers = slice(part, parts);
  return true;
}

std::optional<Options> parseOptions(int argc, char** argv) {
  Options options;
  bool all = false;
  try {
    for (int i = 1; i < argc; ++i) {
      const std::string option = argv[i];
      if (option == "--replay") {
        options.replay.assign(argv + i + 1, argv + argc);
        if (options.replay.empty()) return std::nullopt;
        break;
      }
      if (option == "--all") {
        all = true;
        continue;
      }
      if (i + 1 == argc) return std::nullopt;
      const std::string value = argv[++i];
      if (option == "--plugin") options.campaign.pluginPath = fromUtf8(value);
      else if (option == "--slice") { if (!parseSlice(value, options)) return std::nullopt; }
      else if (option == "--first") options.campaign.first = std::stoull(value);
      else if (option == "--count") options.campaign.sessions = std::stoull(value);
      else if (option == "--jobs") options.campaign.jobs = static_cast<unsigned>(std::stoul(value));
      else if (option == "--findings") options.campaign.findingsFolder = value;
      else if (option == "--print") options.print = std::stoull(value);
      else return std::nullopt;
    }
  } catch (const std::logic_error&) {
    return std::nullopt;
  }
  if (options.campaign.jobs == 0 || (all && (options.numbers || options.campaign.sessions))) return std::nullopt;
  if (options.campaign.pluginPath.empty()) options.campaign.pluginPath = pluginBesideProgram();
  options.campaign.invariants = [] { return std::make_unique<ReentrancyInvariants>(); };
  options.campaign.replayProgram = "vlxr-reentrancy";
  if (all) options.campaign.sessions = combinationCount() - options.campaign.first;
  if (!options.campaign.sessions && !options.numbers) options.numbers = slice(0, 1);
  return options;
}

int explore(Options options) {
  CampaignOptions& campaign = options.campaign;
  // A slice's combinations are numbered 0 to its size - 1 in the campaign.
  const std::optional<std::vector<std::uint64_t>> numbers = options.numbers;
  auto numberOf = [numbers](std::uint64_t index) { return numbers ? (*numbers)[index] : index; };
  if (numbers) {
    campaign.first = 0;
    campaign.sessions = numbers->size();
  }
  campaign.session = [numberOf](std::uint64_t index) { return combinationLines(combination(numberOf(index))); };
  campaign.describe = [numberOf](std::uint64_t index) {
    const std::uint64_t number = numberOf(index);
    return "vlxr-reentrancy (combination " + std::to_string(number) + ": " + describe(combination(number)) + ")";
  };
  // A host run leaves some memory behind in the process (about 10 kB): the combinations go to fresh job
  // processes in chunks, so that a long run stays small.
  constexpr std::uint64_t perProcess = 5000;
  const std::uint64_t end = campaign.first + campaign.sessions.value_or(0);
  const std::uint64_t chunk = perProcess * campaign.jobs;
  CampaignTotals totals;
  for (std::uint64_t first = campaign.first; first < end; first += chunk) {
    CampaignOptions part = campaign;
    part.first = first;
    part.sessions = std::min(chunk, end - first);
    totals.add(runCampaign(part, std::cout));
  }
  const std::uint64_t findings = totals.findingCount();
  std::cout << "vlxr-reentrancy: " << totals.sessions << " combinations run of " << combinationCount() << ", "
            << totals.steps << " steps, " << totals.messages << " messages in "
            << static_cast<long long>(totals.seconds) << " s; " << findings << " findings, " << totals.hangs
            << " hangs, " << totals.generatorFaults << " generator faults\n";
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
    if (*options->print >= combinationCount()) {
      std::cerr << usage;
      return 2;
    }
    std::cout << "# " << describe(combination(*options->print)) << "\n";
    for (const std::string& line : combinationLines(combination(*options->print))) std::cout << line << "\n";
    return 0;
  }
  return explore(*options);
}
