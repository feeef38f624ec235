/*
 * Runs numbered sessions, sorts their outcomes and turns the first session of each new fault into
 * a small scenario file. Session numbers are dealt out to jobs by stride; with more than one job,
 * each is a forked process that runs its share and sends its totals back as text through a pipe,
 * where the parent adds them up. Within a job, a session is run once with its transcript
 * discarded, and a hang is run again without its re-posting answers before it counts as a finding.
 * Shrinking reruns candidates the same way, so one finding can cost many runs.
 */
#include "session_campaign.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iostream>
#include <memory>
#include <set>
#include <sstream>
#include <vector>

#include "session_generator.h"
#include "session_invariants.h"
#include "session_run.h"
#include "session_shrinker.h"

namespace {

using Lines = std::vector<std::string>;

// Discards what is written to it.
class NullStream : public std::ostream {
 public:
  // A stream without a buffer is in a failed state from the start, so each insertion returns
  // without writing.
  NullStream() : std::ostream(nullptr) {}
};

std::string sessionName(std::uint64_t seed, std::uint64_t number) {
  return "session-" + std::to_string(seed) + "-" + std::to_string(number);
}

// The one way this campaign runs lines: the first run, the second run of a hang and the shrinker's
// candidates. Invariants are made anew for each run, so nothing they remember carries over from
// one run to the next.
SessionResult quietly(const Lines& lines, const std::string& name, const CampaignOptions& options) {
  NullStream discard;
  if (!options.invariants) return runSession(lines, name, options.pluginPath, discard);
  const std::unique_ptr<SessionInvariants> invariants = options.invariants();
  return runSession(lines, name, options.pluginPath, discard, *invariants);
}

// The session without the script answers that post a notification or queue input: each can raise its own
// event again.
Lines withoutReposting(const Lines& lines) {
  Lines kept;
  for (const std::string& line : lines) {
    // Only lines that install an answer are candidates for removal. "on event 3 call Post" goes,
    // while a plain "call Post" step stays, since it runs once and is not raised again by its own
    // event.
    const bool answer = line.rfind("on ", 0) == 0 || line.rfind("function ", 0) == 0;
    if (answer && (line.find(" call Post") != std::string::npos ||
                   line.find(" call RefreshTrackBars") != std::string::npos ||
                   line.find(" queue ") != std::string::npos)) {
      continue;
    }
    kept.push_back(line);
  }
  return kept;
}

// Faults of the host's Escape checking: their shrunk scenarios end by expecting it on.
bool escapeFault(const std::string& fault) {
  return fault.find("Escape checking") != std::string::npos || fault.find("gesture escape") != std::string::npos;
}

// Lowercases letters and turns each run of other characters into one hyphen, with none at either
// end before the cut to 48 characters: "Escape checking: off!" gives "escape-checking-off".
std::string fileNamePart(const std::string& fault) {
  std::string part;
  for (char c : fault) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (plain) part += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    else if (!part.empty() && part.back() != '-') part += '-';
  }
  while (!part.empty() && part.back() == '-') part.pop_back();
  return part.substr(0, 48);
}

class Campaign {
 public:
  // Keeps references to both arguments, so they have to outlive the object.
  Campaign(const CampaignOptions& options, std::ostream& log) : options_(options), log_(log) {}

  CampaignTotals run(unsigned job);

 private:
  void runOne(std::uint64_t number);
  void report(const std::string& name, std::uint64_t number, const Lines& lines, const SessionResult& result);

  const CampaignOptions& options_;
  std::ostream& log_;
  CampaignTotals totals_;
  // Faults this process has already shrunk. Jobs do not share it, so a fault that several jobs
  // meet is shrunk once in each of them.
  std::set<std::string> reported_;
};

CampaignTotals Campaign::run(unsigned job) {
  const auto start = std::chrono::steady_clock::now();
  // With first 10, jobs 4 and sessions 8, job 1 runs 11 and 15 and stops at 19, since 19 is not
  // below 18. The strides of the jobs never meet, so no session runs twice.
  for (std::uint64_t number = options_.first + job;; number += options_.jobs) {
    if (options_.sessions && number >= options_.first + *options_.sessions) break;
    // Looked at only between sessions: one that has started, with any shrinking it leads to, runs
    // to its end.
    if (options_.time && std::chrono::steady_clock::now() - start >= *options_.time) break;
    runOne(number);
  }
  return totals_;
}

void Campaign::runOne(std::uint64_t number) {
  const std::string name = sessionName(options_.seed, number);
  const Lines lines = options_.session ? options_.session(number) : generateSession(sessionSeed(options_.seed, number));
  SessionResult result = quietly(lines, name, options_);
  ++totals_.sessions;
  totals_.steps += result.steps;
  // Counts first runs only; the second run of a hang and the runs of the shrinker do not show in
  // the progress.
  if (options_.progress) {
    ++options_.progress->sessions;
    options_.progress->steps += result.steps;
  }
  totals_.messages += result.messages;
  switch (result.outcome) {
    case SessionOutcome::clean: return;
    case SessionOutcome::generatorFault:
      // Counts them all but logs only the first five of this process, so that a broken generator
      // does not flood the log.
      if (++totals_.generatorFaults <= 5) log_ << "GENERATOR FAULT " << name << ": " << result.detail << std::endl;
      return;
    case SessionOutcome::hang: {
      // The script's own loop, unless the session hangs without the answers that post.
      const Lines quiet = withoutReposting(lines);
      const SessionResult again = quietly(quiet, name, options_);
      if (again.outcome != SessionOutcome::hang) {
        ++totals_.hangs;
        return;
      }
      // From here the hang is treated as a finding, and the shrinker starts from the lines without
      // the re-posting answers, so it cannot shrink to the script's own loop.
      result.outcome = SessionOutcome::finding;
      result.fault = "a hang without a re-posting answer";
      report(name, number, quiet, result);
      return;
    }
    case SessionOutcome::finding: report(name, number, lines, result); return;
  }
}

void Campaign::report(const std::string& name, std::uint64_t number, const Lines& lines, const SessionResult& result) {
  // The count goes up for each session with the fault; the shrinking below happens for the first
  // one only.
  ++totals_.findings[result.fault];
  if (!reported_.insert(result.fault).second) return;
  const bool hang = result.fault == "a hang without a re-posting answer";
  Lines shrunk = shrinkLines(lines, [&](const Lines& candidate) {
    const SessionResult again = quietly(candidate, name, options_);
    // A hang's fault text was made up in runOne and no run returns it, so only the outcome can be
    // compared. Other candidates must show the same fault text, or the shrinker could drift to a
    // different fault.
    return hang ? again.outcome == SessionOutcome::hang
                : again.outcome == SessionOutcome::finding && again.fault == result.fault;
  });
  if (escapeFault(result.fault)) shrunk.push_back("expect escape on");
  // The seed and session number keep two faults apart whose shortened names are equal.
  const std::string path = options_.findingsFolder + "/" + fileNamePart(result.fault) + "-" + std::to_string(options_.seed) +
                           "-" + std::to_string(number) + ".vlxr";
  std::ofstream file(path);
  const std::string found = options_.describe ? options_.describe(number)
                                              : "vlxr-sessions (seed " + std::to_string(options_.seed) + ", session " +
                                                    std::to_string(number) + ")";
  file << "# Found by " << found << ", shrunk from " << lines.size() << " to " << shrunk.size() << " steps.\n# "
       << result.fault
       << (result.detail.empty() ? "" : ": " + result.detail) << "\n# Replay: " << options_.replayProgram << " --replay " << path << "\n";
  for (const std::string& line : shrunk) file << line << "\n";
  log_ << "FINDING " << name << ": " << result.fault << (result.detail.empty() ? "" : " (" + result.detail + ")")
       << "\n  shrunk from " << lines.size() << " to " << shrunk.size() << " steps: " << path << std::endl;
}

// What a job process reports to the campaign: its totals, one field per line.
void writeTotals(int descriptor, const CampaignTotals& totals) {
  // addTotals reads these fields back in the same order, so the two change together. The count
  // stands before the fault because the fault has spaces and runs to the end of its line.
  std::ostringstream text;
  text << totals.sessions << "\n" << totals.steps << "\n" << totals.messages << "\n" << totals.hangs << "\n"
       << totals.generatorFaults << "\n";
  for (const auto& [fault, count] : totals.findings) text << count << " " << fault << "\n";
  const std::string data = text.str();
  // A pipe may take fewer bytes than offered, so the rest is offered again until all of it is
  // written.
  for (size_t written = 0; written < data.size();) {
    const ssize_t count = ::write(descriptor, data.data() + written, data.size() - written);
    if (count <= 0) break;
    written += static_cast<size_t>(count);
  }
}

void addTotals(const std::string& text, CampaignTotals& totals) {
  std::istringstream in(text);
  std::uint64_t value = 0;
  in >> value, totals.sessions += value;
  in >> value, totals.steps += value;
  in >> value, totals.messages += value;
  in >> value, totals.hangs += value;
  in >> value, totals.generatorFaults += value;
  for (std::uint64_t count = 0; in >> count;) {
    std::string fault;
    std::getline(in >> std::ws, fault);
    totals.findings[fault] += count;
  }
}

}  // namespace

// Adding 1 to the number keeps seed 0 with session 0 from giving a plain 0, which the mixing below
// would leave at 0.
std::uint64_t sessionSeed(std::uint64_t campaignSeed, std::uint64_t number) {
  // splitmix64 of the pair: neighbouring numbers give unrelated seeds.
  std::uint64_t z = campaignSeed + 0x9E3779B97F4A7C15ULL * (number + 1);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

std::uint64_t CampaignTotals::findingCount() const {
  std::uint64_t count = 0;
  for (const auto& [fault, found] : findings) count += found;
  return count;
}

void CampaignTotals::add(const CampaignTotals& more) {
  sessions += more.sessions;
  steps += more.steps;
  messages += more.messages;
  hangs += more.hangs;
  generatorFaults += more.generatorFaults;
  for (const auto& [fault, count] : more.findings) findings[fault] += count;
  // Adds the durations up, which suits campaigns run one after another; for jobs side by side
  // runCampaign sets the elapsed time instead.
  seconds += more.seconds;
}

void CampaignTotals::writeFindings(std::ostream& out) const {
  for (const auto& [fault, count] : findings) out << "  " << count << " x " << fault << "\n";
}

int replayScenarios(const std::vector<std::string>& paths, const CampaignOptions& options, std::ostream& out) {
  int status = 0;
  for (const std::string& path : paths) {
    std::ifstream in(path);
    Lines lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    const std::unique_ptr<SessionInvariants> invariants =
        options.invariants ? options.invariants() : std::make_unique<SessionInvariants>();
    const SessionResult result = runSession(lines, path, options.pluginPath, out, *invariants);
    if (result.outcome == SessionOutcome::clean) continue;
    out << options.replayProgram << ": " << path << ": " << result.fault
        << (result.detail.empty() ? "" : ": " + result.detail) << "\n";
    // A hang or a generator fault sets the status as well as a finding, and the remaining files
    // still run.
    status = 1;
  }
  return status;
}

namespace {

// The progress line every few seconds while the campaign runs, when asked for.
std::unique_ptr<ProgressReport> progressReport(const CampaignOptions& options) {
  if (!options.reportProgress || !options.progress) return nullptr;
  return std::make_unique<ProgressReport>(*options.progress, options.sessions, std::cerr, std::chrono::seconds(5));
}

CampaignTotals runJobs(const CampaignOptions& options, std::ostream& log) {
  if (options.jobs <= 1) {
    const std::unique_ptr<ProgressReport> report = progressReport(options);
    return Campaign(options, log).run(0);
  }
  // Each job runs every jobs-th session in a process of its own (one host per process), and reports its
  // totals through a pipe.
  std::vector<std::pair<pid_t, int>> children;
  for (unsigned job = 0; job < options.jobs; ++job) {
    // One pipe per job. The parent closes its copy of the writing end after the fork, as its read
    // would otherwise never reach the end of the data.
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) break;
    // Text still buffered at the fork would be copied into the child and come out twice.
    log.flush();
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(pipeEnds[0]);
      writeTotals(pipeEnds[1], Campaign(options, log).run(job));
      // _exit skips destructors and the flushing of streams, so the log has to be flushed by hand.
      log.flush();
      ::_exit(0);
    }
    ::close(pipeEnds[1]);
    children.emplace_back(child, pipeEnds[0]);
  }
  // Made after the forks, so that only the parent has a progress report.
  const std::unique_ptr<ProgressReport> report = progressReport(options);
  CampaignTotals totals;
  for (const auto& [child, descriptor] : children) {
    std::string text;
    char buffer[4096];
    // Reads to the end before waiting for the child: a child blocked on a full pipe would never
    // exit.
    for (ssize_t count; (count = ::read(descriptor, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(count));
    ::close(descriptor);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A finished job exits with 0 whatever it found, so anything else means that it died. Counting
    // that as a finding makes the campaign fail.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      ++totals.findings["a job process died (" + std::to_string(status) + ")"];
    }
    addTotals(text, totals);
  }
  return totals;
}

}  // namespace

CampaignTotals runCampaign(const CampaignOptions& options, std::ostream& log) {
  const auto start = std::chrono::steady_clock::now();
  CampaignTotals totals = runJobs(options, log);
  totals.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return totals;
}
