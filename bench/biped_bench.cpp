// CapturePose of 10, 100 and 1000 chosen Biped nodes, and CommitPose of a capture of 100, each invoked as
// the host invokes a bridge function, against a baseline in the same loop. CapturePose's baseline makes the world transform
// queries of the chosen nodes and builds the same script values that the capture holds (the capture, its
// row list and each row's part id, link and matrix); CommitPose's makes the key batch and the key writes.
// The counter "ratio" is the operation's time over the baseline's; collections of the script heap happen
// between measurements and are not counted.
#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "pose_scene.h"

namespace {

void capturePose(benchmark::State& state) {
  bench::PoseScene scene(static_cast<int>(state.range(0)));
  double operation = 0.0;
  double bare = 0.0;
  for (auto _ : state) {
    const double seconds = bench::secondsOf([&] { benchmark::DoNotOptimize(scene.capture()); });
    scene.tidy();
    bare += bench::secondsOf([&] { benchmark::DoNotOptimize(scene.bareCapture()); });
    scene.tidy();
    operation += seconds;
    state.SetIterationTime(seconds);
  }
  bench::reportRatio(state, operation, bare);
}

void commitPose(benchmark::State& state) {
  bench::PoseScene scene(static_cast<int>(state.range(0)));
  Value* pose = scene.capture();
  scene.prepareCommit(pose);
  const std::vector<Matrix3> transforms = bench::PoseScene::rowTransforms(pose);
  double operation = 0.0;
  double bare = 0.0;
  for (auto _ : state) {
    const double seconds = bench::secondsOf([&] { scene.commit(); });
    bare += bench::secondsOf([&] { scene.bareCommit(transforms); });
    operation += seconds;
    state.SetIterationTime(seconds);
    scene.tidy();
  }
  bench::reportRatio(state, operation, bare);
}

}  // namespace

BENCHMARK(capturePose)->ArgName("nodes")->Arg(10)->Arg(100)->Arg(1000)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(commitPose)->ArgName("nodes")->Arg(100)->UseManualTime()->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
