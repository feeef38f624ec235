// What the benchmarks share: a fresh host with the plug-in loaded, and timing of one piece of work.
#pragma once

#include <benchmark/benchmark.h>

#include <hostsdk/hostsdk.h>
#include <hostctl/host_control.h>
#include <hostctl/plugin_loader.h>
#include <hostctl/script_globals.h>

#include <chrono>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>

namespace bench {

// Resets the host, initialises its script engine and loads the plug-in into `module`.
inline void loadPlugin(std::optional<hostctl::PluginModule>& module) {
  hostctl::resetHost();
  init_HostScript();
  const std::string path = VLXR_PLUGIN_PATH;
  module.emplace(std::wstring(path.begin(), path.end()));
}

// The bridge's interface, as script reaches it through the global "VLXRNativeBridge".
inline FPInterface* bridgeInterface() {
  return static_cast<FPInterfaceValue*>(hostctl::readGlobal(L"VLXRNativeBridge"))->interface();
}

// A function of the bridge invoked as the host invokes a published function: by id, with arguments
// converted once. What a script call costs the host before it reaches the plug-in (finding the function
// by name, converting the script values, copying the strings) is the same for any plug-in and is left out
// of both sides of a comparison. Script values among the arguments must be kept alive by the caller.
class BridgeCall {
 public:
  BridgeCall(const MCHAR* name, std::initializer_list<FPValue> arguments) : bridge_(bridgeInterface()) {
    const FPFunctionDef* function = bridge_->GetDesc()->findFunction(name);
    if (!function) throw std::invalid_argument("the bridge has no such function");
    id_ = function->ID;
    for (const FPValue& argument : arguments) params_.params.append(argument);
  }

  // The result; script values in it are not kept alive.
  FPValue operator()() {
    FPValue result;
    if (bridge_->Invoke(id_, 0, result, &params_) != FPS_OK) throw std::runtime_error("the call failed");
    return result;
  }

 private:
  FPInterface* bridge_;
  FunctionID id_ = FP_NO_FUNCTION;
  FPParams params_;
};

// A loaded argument of a bridge call.
template <class Argument>
FPValue argument(ParamType2 type, Argument value) {
  FPValue loaded;
  loaded.Load(type, value);
  return loaded;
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
