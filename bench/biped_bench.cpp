// CapturePose of 100 chosen Biped nodes and CommitPose of its result, called from script, each against the
// bare host calls it makes (the world transform queries; the key batch and key writes) in the same run.
// The counter "ratio" is the operation's time over the bare calls' time; collections of the script heap
// happen between measurements and are not counted.
#include <benchmark/benchmark.h>
#include <hostctl/biped_rig.h>
#include <hostctl/collector_control.h>
#include <hostctl/host_control.h>
#include <hostctl/plugin_loader.h>
#include <hostctl/script_calls.h>

#include <optional>
#include <string>
#include <vector>

#include "bench_support.h"

namespace {

constexpr int chosenCount = 100;
constexpr TimeValue poseTime = 320;

// A host with the plug-in loaded and a Biped whose 100 spine links are the chosen nodes.
class BipedScene {
 public:
  BipedScene() {
    bench::loadPlugin(module_);
    rig_.emplace(L"Bip001");
    std::wstring chosen;
    for (int link = 0; link < chosenCount; ++link) {
      const auto height = static_cast<float>(link);
      nodes_.push_back(rig_->addPart((L"Bip001 Spine" + std::to_wstring(link)).c_str(), BIPED_SPINE, link,
                                     RotateXMatrix(0.01f * height) * TransMatrix(Point3(0.0f, 0.0f, height))));
      chosen += (chosen.empty() ? L"" : L",") + std::to_wstring(Animatable::GetHandleByAnim(nodes_.back()));
    }
    locals_.emplace(localCount);
    (*locals_)[rootLocal] = new String(std::to_wstring(Animatable::GetHandleByAnim(rig_->root())).c_str());
    (*locals_)[chosenLocal] = new String(chosen.c_str());
    (*locals_)[timeLocal] = Integer::intern(poseTime);
    (*locals_)[maskLocal] = Integer::intern(0);
  }

  ~BipedScene() {
    locals_.reset();
    rig_.reset();
    module_.reset();
    hostctl::resetHost();
  }

  BipedScene(const BipedScene&) = delete;
  BipedScene& operator=(const BipedScene&) = delete;

  // CapturePose from script; the capture stays reachable until the next one.
  Value* capture() {
    Value* pose =
        hostctl::callFunction(bench::bridgeInterface(), L"CapturePose",
                              {(*locals_)[rootLocal], (*locals_)[chosenLocal], (*locals_)[timeLocal], &false_value});
    (*locals_)[poseLocal] = pose;
    return pose;
  }

  void commit(Value* pose) {
    hostctl::callFunction(bench::bridgeInterface(), L"CommitPose", {pose, (*locals_)[maskLocal]});
  }

  // What CapturePose asks of the host for its rows.
  void bareQueries() {
    for (INode* node : nodes_) benchmark::DoNotOptimize(node->GetNodeTM(poseTime));
  }

  // What CommitPose asks of the host for the rows of pose.
  void bareWrites(const std::vector<Matrix3>& transforms) {
    IBipDriver11* driver = rig_->driver();
    driver->BeginKeyBatch();
    for (int link = 0; link < chosenCount; ++link) {
      driver->SetPartKey(poseTime, transforms[static_cast<size_t>(link)], BIPED_SPINE, link);
    }
    driver->EndKeyBatch();
  }

  // Between measurements: the script heap and the driver's call record do not grow without end.
  void tidy() {
    hostctl::collectGarbage();
    rig_->clearKeyCalls();
  }

 private:
  enum Local { rootLocal, chosenLocal, timeLocal, maskLocal, poseLocal, localCount };

  std::optional<hostctl::PluginModule> module_;
  std::optional<hostctl::BipedRig> rig_;
  std::vector<INode*> nodes_;
  std::optional<ScopedValueLocals> locals_;
};

void capturePose(benchmark::State& state) {
  BipedScene scene;
  double operation = 0.0;
  double bare = 0.0;
  for (auto _ : state) {
    const double seconds = bench::secondsOf([&] { benchmark::DoNotOptimize(scene.capture()); });
    bare += bench::secondsOf([&] { scene.bareQueries(); });
    operation += seconds;
    state.SetIterationTime(seconds);
    scene.tidy();
  }
  bench::reportRatio(state, operation, bare);
}

void commitPose(benchmark::State& state) {
  BipedScene scene;
  Value* pose = scene.capture();
  std::vector<Matrix3> transforms;
  auto* rows = static_cast<Array*>(static_cast<Array*>(pose)->data[2]);
  for (int index = 0; index < rows->size; ++index) {
    transforms.push_back(static_cast<Array*>(rows->data[index])->data[2]->to_matrix3());
  }
  double operation = 0.0;
  double bare = 0.0;
  for (auto _ : state) {
    const double seconds = bench::secondsOf([&] { scene.commit(pose); });
    bare += bench::secondsOf([&] { scene.bareWrites(transforms); });
    operation += seconds;
    state.SetIterationTime(seconds);
    scene.tidy();
  }
  bench::reportRatio(state, operation, bare);
}

}  // namespace

BENCHMARK(capturePose)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(commitPose)->UseManualTime()->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
