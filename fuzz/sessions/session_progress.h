// The progress of a long campaign: sessions and steps counted as they finish (in memory that the job
// processes forked after it share), and a line every few seconds with the counts and the rate.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

struct ProgressCounters {
  std::atomic<std::uint64_t> sessions{0};
  std::atomic<std::uint64_t> steps{0};
};

// Counters in memory shared with the processes forked after this call (made once; the process keeps them).
ProgressCounters& sharedProgressCounters();

// "1200 of 200000 sessions, 45310 steps in 42 s, 28.6 sessions/s" (without the total when there is none).
std::string progressLine(std::uint64_t sessions, std::optional<std::uint64_t> total, std::uint64_t steps,
                         std::chrono::duration<double> elapsed);

// Writes a progress line to `out` every `every` from a thread of its own until it is destroyed. Made after
// the job processes are forked: a process that forks must have one thread.
class ProgressReport {
 public:
  ProgressReport(const ProgressCounters& counters, std::optional<std::uint64_t> total, std::ostream& out,
                 std::chrono::milliseconds every);
  ~ProgressReport();
  ProgressReport(const ProgressReport&) = delete;
  ProgressReport& operator=(const ProgressReport&) = delete;

 private:
  void report();

  const ProgressCounters& counters_;
  const std::optional<std::uint64_t> total_;
  std::ostream& out_;
  const std::chrono::milliseconds every_;
  const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  std::mutex mutex_;
  std::condition_variable stop_;
  bool stopping_ = false;
  std::thread thread_;
};
