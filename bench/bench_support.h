// What the benchmarks share: a fresh host with the plug-in loaded, and timing of one piece of work.
#pragma once

#include <benchmark/benchmark.h>

#include <hostsdk/hostsdk.h>
#include <hostctl/host_control.h>
#include <hostctl/plugin_loader.h>
#include <hostctl/script_globals.h>

#include <chrono>
#include <optional>
#include <string>

namespace bench {

// Resets the host, initialises its script engine and loads the plug-in into `module`.
inline void loadPlugin(std::optional<hostctl::PluginModule>& module) {
  hostctl::resetHost();
  init_MAXScript();
  const std::string path = VLXR_PLUGIN_PATH;
  module.emplace(std::wstring(path.begin(), path.end()));
}

// The bridge's interface, as script reaches it through the global "VLXRNativeBridge".
inline FPInterface* bridgeInterface() {
  return static_cast<FPInterfaceValue*>(hostctl::readGlobal(L"VLXRNativeBridge"))->interface();
}

// Wall-clock seconds that `work` takes.
template <class Work>
double secondsOf(Work&& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Reports the measured operation's total time against the bare calls it makes, as the counter "ratio",
// and the bare calls' time per iteration in microseconds.
inline void reportRatio(benchmark::State& state, double operation, double bare) {
  state.counters["ratio"] = operation / bare;
  state.counters["bare_us"] = benchmark::Counter(bare * 1e6, benchmark::Counter::kAvgIterations);
}

}  // namespace bench
