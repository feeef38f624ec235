// The controller's value query, on the host's evaluation path, against its baseline in the same run: the
// two block reads it needs and a bare Matrix3 product. The counter "ratio" is the query's time over the
// baseline's; "allocations" counts the host-heap and operator-new allocations made by the queries, which
// must be none.
#include <benchmark/benchmark.h>
#include <hostctl/heap_statistics.h>
#include <hostctl/host_control.h>
#include <hostctl/plugin_loader.h>

#include <chrono>
#include <optional>
#include <string>

#include "bench_support.h"

#include "operator_new_count.h"

namespace {

constexpr int callsPerBatch = 256;
constexpr ParamID cachedTMParam = 0;
constexpr ParamID displayOffsetParam = 1;

using Clock = std::chrono::steady_clock;

std::size_t allocationsSoFar() { return hostctl::hostHeapAllocationCount() + operatorNewCount(); }

// A host with the plug-in loaded and one of its controllers, with an offset and a cached matrix.
class ControllerScene {
 public:
  ControllerScene() {
    bench::loadPlugin(module_);
    controller_ = static_cast<Control*>(CreateInstance(CTRL_MATRIX3_CLASS_ID, Class_ID(0x4CBC0514, 0x62AA3514)));
    block_ = controller_->GetParamBlock(0);
    block_->SetValue(displayOffsetParam, 0, RotateZMatrix(0.4f) * TransMatrix({1, 0, 0}));
    block_->SetValue(cachedTMParam, 0, RotateXMatrix(-0.2f) * TransMatrix({0, 2, 5}));
  }

  ~ControllerScene() {
    controller_->DeleteThis();
    module_.reset();
    hostctl::resetHost();
  }

  ControllerScene(const ControllerScene&) = delete;
  ControllerScene& operator=(const ControllerScene&) = delete;

  Matrix3 query(TimeValue t) {
    Matrix3 value = parent_;
    Interval valid = FOREVER;
    controller_->GetValue(t, &value, valid, CTRL_RELATIVE);
    return value;
  }

  Matrix3 baseline(TimeValue t) {
    Matrix3 offset;
    Matrix3 cached;
    Interval valid = FOREVER;
    block_->GetValue(displayOffsetParam, t, offset, valid);
    block_->GetValue(cachedTMParam, t, cached, valid);
    return offset * cached * parent_;
  }

 private:
  std::optional<hostctl::PluginModule> module_;
  Control* controller_ = nullptr;
  IParamBlock2* block_ = nullptr;
  Matrix3 parent_ = RotateYMatrix(0.7f) * TransMatrix({-3, 0, 1});
};

void valueQuery(benchmark::State& state) {
  ControllerScene scene;
  Clock::duration queryTime{};
  Clock::duration baselineTime{};
  std::size_t allocations = 0;
  for (auto _ : state) {
    const std::size_t allocationsBefore = allocationsSoFar();
    const Clock::time_point start = Clock::now();
    for (int call = 0; call < callsPerBatch; ++call) benchmark::DoNotOptimize(scene.query(call));
    const Clock::time_point queried = Clock::now();
    allocations += allocationsSoFar() - allocationsBefore;
    const Clock::time_point baselineStart = Clock::now();
    for (int call = 0; call < callsPerBatch; ++call) benchmark::DoNotOptimize(scene.baseline(call));
    baselineTime += Clock::now() - baselineStart;
    queryTime += queried - start;
  }
  state.SetItemsProcessed(state.iterations() * callsPerBatch);
  state.counters["ratio"] = std::chrono::duration<double>(queryTime) / std::chrono::duration<double>(baselineTime);
  state.counters["allocations"] = static_cast<double>(allocations);
  if (allocations != 0) state.SkipWithError("the value query allocated");
}

}  // namespace

BENCHMARK(valueQuery);
BENCHMARK_MAIN();
