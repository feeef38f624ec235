// An apply pass (FontApply) over a dialog of 100, 1000 and 2000 controls, and FontStop after a pass over
// 2000, each invoked as the host invokes a bridge function, against a baseline in the same loop that
// makes exactly the SendMessageTimeoutW calls the operation makes (WM_GETFONT and WM_SETFONT for every
// control). The counter "ratio" is the operation's time over the baseline's.
#include <benchmark/benchmark.h>
#include <hostctl/host_control.h>

#include "bench_support.h"
#include "font_scene.h"

namespace {

void applyPass(benchmark::State& state) {
  bench::FontScene scene(static_cast<int>(state.range(0)));
  scene.apply();
  if (!scene.everyControlChanged()) state.SkipWithError("the apply pass left controls unchanged");
  scene.stop();
  double operation = 0.0;
  double bare = 0.0;
  for (auto _ : state) {
    const double seconds = bench::secondsOf([&] { scene.apply(); });
    scene.stop();
    bare += bench::secondsOf([&] { scene.bareApply(); });
    scene.bareStop();
    operation += seconds;
    state.SetIterationTime(seconds);
    hostctl::collectGarbage();
  }
  bench::reportRatio(state, operation, bare);
}

void fontStop(benchmark::State& state) {
  bench::FontScene scene(static_cast<int>(state.range(0)));
  double operation = 0.0;
  double bare = 0.0;
  for (auto _ : state) {
    scene.apply();
    const double seconds = bench::secondsOf([&] { scene.stop(); });
    scene.bareApply();
    bare += bench::secondsOf([&] { scene.bareStop(); });
    operation += seconds;
    state.SetIterationTime(seconds);
    hostctl::collectGarbage();
  }
  bench::reportRatio(state, operation, bare);
}

}  // namespace

BENCHMARK(applyPass)->ArgName("controls")->Arg(100)->Arg(1000)->Arg(2000)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(fontStop)->ArgName("controls")->Arg(2000)->UseManualTime()->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
