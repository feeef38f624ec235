#include "session_progress.h"

#include <sys/mman.h>

#include <cstdio>
#include <new>
#include <stdexcept>

ProgressCounters& sharedProgressCounters() {
  static ProgressCounters* counters = [] {
    void* memory = ::mmap(nullptr, sizeof(ProgressCounters), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) throw std::runtime_error("vlxr-sessions: no shared memory for the progress counts");
    return new (memory) ProgressCounters;
  }();
  return *counters;
}

std::string progressLine(std::uint64_t sessions, std::optional<std::uint64_t> total, std::uint64_t steps,
                         std::chrono::duration<double> elapsed) {
  const double seconds = elapsed.count();
  char rate[32];
  std::snprintf(rate, sizeof rate, "%.1f", seconds > 0 ? static_cast<double>(sessions) / seconds : 0.0);
  return std::to_string(sessions) + (total ? " of " + std::to_string(*total) : "") + " sessions, " +
         std::to_string(steps) + " steps in " + std::to_string(static_cast<long long>(seconds)) + " s, " + rate +
         " sessions/s";
}

ProgressReport::ProgressReport(const ProgressCounters& counters, std::optional<std::uint64_t> total, std::ostream& out,
                               std::chrono::milliseconds every)
    : counters_(counters), total_(total), out_(out), every_(every), thread_([this] { report(); }) {}

ProgressReport::~ProgressReport() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  stop_.notify_all();
  thread_.join();
}

void ProgressReport::report() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (!stop_.wait_for(lock, every_, [this] { return stopping_; })) {
    out_ << "vlxr-sessions: "
         << progressLine(counters_.sessions.load(), total_, counters_.steps.load(),
                         std::chrono::steady_clock::now() - start_)
         << std::endl;
  }
}
