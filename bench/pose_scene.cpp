#include "pose_scene.h"

#include <hostctl/collector_control.h>
#include <hostctl/host_control.h>

#include <string>

#include "bench_support.h"

namespace bench {

namespace {

constexpr TimeValue poseTime = 320;
enum Local { poseLocal, committedLocal, localCount };
enum BareLocal { bareCaptureLocal, bareRowsLocal, bareRowLocal, bareLocalCount };

}  // namespace

PoseScene::PoseScene(int chosenCount) {
  loadPlugin(module_);
  rig_.emplace(L"Bip001");
  std::wstring chosen;
  for (int link = 0; link < chosenCount; ++link) {
    const auto height = static_cast<float>(link);
    nodes_.push_back(rig_->addPart((L"Bip001 Spine" + std::to_wstring(link)).c_str(), BIPED_SPINE, link,
                                   RotateXMatrix(0.01f * height) * TransMatrix(Point3(0.0f, 0.0f, height))));
    chosen += (chosen.empty() ? L"" : L",") + std::to_wstring(Animatable::GetHandleByAnim(nodes_.back()));
  }
  const std::wstring root = std::to_wstring(Animatable::GetHandleByAnim(rig_->root()));
  locals_.emplace(localCount);
  capture_.emplace(L"CapturePose", std::initializer_list<FPValue>{argument(TYPE_STRING, root.c_str()),
                                                                  argument(TYPE_STRING, chosen.c_str()),
                                                                  argument(TYPE_INT, poseTime), argument(TYPE_BOOL, 0)});
}

PoseScene::~PoseScene() {
  locals_.reset();
  rig_.reset();
  module_.reset();
  hostctl::resetHost();
}

Value* PoseScene::capture() {
  Value* pose = (*capture_)().v;
  (*locals_)[poseLocal] = pose;
  return pose;
}

void PoseScene::prepareCommit(Value* pose) {
  (*locals_)[committedLocal] = pose;
  commit_.emplace(L"CommitPose", std::initializer_list<FPValue>{argument(TYPE_VALUE, pose), argument(TYPE_INT, 0)});
}

void PoseScene::commit() { (*commit_)(); }

Value* PoseScene::bareCapture() {
  ScopedValueLocals values(bareLocalCount);
  auto* pose = new Array(3);
  values[bareCaptureLocal] = pose;
  auto* rows = new Array(static_cast<int>(nodes_.size()));
  values[bareRowsLocal] = rows;
  pose->append(IntegerPtr::intern(static_cast<INT_PTR>(Animatable::GetHandleByAnim(rig_->root()))));
  pose->append(Integer::intern(poseTime));
  pose->append(rows);
  for (INode* node : nodes_) {
    auto* row = new Array(3);
    values[bareRowLocal] = row;
    row->append(Integer::intern(BIPED_SPINE));
    row->append(Integer::intern(static_cast<int>(rows->size)));
    row->append(new Matrix3Value(node->GetNodeTM(poseTime)));
    rows->append(row);
  }
  (*locals_)[poseLocal] = pose;
  return pose;
}

void PoseScene::bareCommit(const std::vector<Matrix3>& transforms) {
  IBipDriver11* driver = rig_->driver();
  driver->BeginKeyBatch();
  for (size_t link = 0; link < transforms.size(); ++link) {
    driver->SetPartKey(poseTime, transforms[link], BIPED_SPINE, static_cast<int>(link));
  }
  driver->EndKeyBatch();
}

std::vector<Matrix3> PoseScene::rowTransforms(Value* pose) {
  std::vector<Matrix3> transforms;
  auto* rows = static_cast<Array*>(static_cast<Array*>(pose)->data[2]);
  for (int index = 0; index < rows->size; ++index) {
    transforms.push_back(static_cast<Array*>(rows->data[index])->data[2]->to_matrix3());
  }
  return transforms;
}

void PoseScene::tidy() {
  hostctl::collectGarbage();
  rig_->clearKeyCalls();
}

}  // namespace bench
