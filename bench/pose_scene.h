// A Biped whose `chosenCount` spine links are the chosen nodes of CapturePose, in a host with the plug-in
// loaded, and what CapturePose and CommitPose ask of the host there, for the benchmarks and the
// instruction counts.
#pragma once

#include <hostctl/biped_rig.h>
#include <hostctl/plugin_loader.h>

#include "bench_support.h"

#include <hostsdk/hostsdk.h>

#include <optional>
#include <vector>

namespace bench {

class PoseScene {
 public:
  explicit PoseScene(int chosenCount);
  ~PoseScene();

  PoseScene(const PoseScene&) = delete;
  PoseScene& operator=(const PoseScene&) = delete;

  // CapturePose of the chosen nodes; the capture stays reachable until the next one.
  Value* capture();
  // CommitPose of `pose` from now on (kept alive until the next), and CommitPose of it.
  void prepareCommit(Value* pose);
  void commit();

  // The baseline of CapturePose: the world transform query of every chosen node and the same script values
  // that the capture holds (the capture and its row list, each row's part id, link and matrix), kept
  // alive the same way, until the next capture.
  Value* bareCapture();
  // The baseline of CommitPose: the key batch and the key writes it makes for the rows of a capture.
  void bareCommit(const std::vector<Matrix3>& transforms);

  // The transforms of a capture's rows.
  static std::vector<Matrix3> rowTransforms(Value* pose);

  // Between measurements: the script heap and the driver's call record do not grow without end.
  void tidy();

 private:
  std::optional<hostctl::PluginModule> module_;
  std::optional<hostctl::BipedRig> rig_;
  std::vector<INode*> nodes_;
  std::optional<ScopedValueLocals> locals_;
  std::optional<BridgeCall> capture_;
  std::optional<BridgeCall> commit_;
};

}  // namespace bench
