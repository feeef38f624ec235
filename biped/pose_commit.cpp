// CommitPose: a pose capture, possibly edited by script, written back into its Biped as keys at the
// capture's time, with the leg rows chosen by a mask.
#include <hostsdk/hostsdk.h>

#include <cstdint>

#include "biped/biped_rig.h"
#include "biped/node_lookup.h"
#include "bridge/bridge_operations.h"

namespace {

constexpr std::uint32_t leftLegBit = 1;
constexpr std::uint32_t rightLegBit = 2;
constexpr std::uint32_t maskBits = leftLegBit | rightLegBit;

// A capture and a key row are arrays of exactly three elements.
constexpr int tripleSize = 3;

bool isArray(Value* value) { return value && value->is_kind_of(&Array_class); }

// The array, when value is one of three elements; null otherwise.
Array* asTriple(Value* value) {
  return isArray(value) && static_cast<Array*>(value)->size == tripleSize ? static_cast<Array*>(value) : nullptr;
}

// A key row read and checked: its part and link are ones the pose services write.
struct KeyRow {
  int partId;
  int link;
  Value* transform;
};

KeyRow readRow(Value* value) {
  Array* row = asTriple(value);
  if (!row) throw RuntimeError(L"C++ invalid captured key row");
  const KeyRow key{row->data[0]->to_int(), row->data[1]->to_int(), row->data[2]};
  if (!(isLegPart(key.partId) || isSpinePart(key.partId)) || key.link < 0) {
    throw RuntimeError(L"C++ captured key scope invalid");
  }
  return key;
}

bool chosenByMask(int partId, std::uint32_t mask) {
  if (partId == BIPED_LEFT_LEG) return (mask & leftLegBit) != 0;
  if (partId == BIPED_RIGHT_LEG) return (mask & rightLegBit) != 0;
  return true;
}

void writeRows(IBipDriver11& driver, Array* rows, TimeValue time, std::uint32_t mask) {
  for (int index = 0; index < rows->size; ++index) {
    const KeyRow key = readRow(rows->data[index]);
    if (!chosenByMask(key.partId, mask)) continue;
    const Matrix3 transform = key.transform->to_matrix3();
    driver.SetPartKey(time, transform, key.partId, key.link);
  }
}

}  // namespace

void commitPose(Value* pose, int mask) {
  const auto legMask = static_cast<std::uint32_t>(mask);
  Array* capture = asTriple(pose);
  if (legMask > maskBits || !capture || !isArray(capture->data[2])) {
    throw RuntimeError(L"C++ invalid native key capture");
  }
  INode* root = sceneNodeByHandle(static_cast<AnimHandle>(capture->data[0]->to_intptr()));
  if (!root) throw RuntimeError(L"C++ captured Biped root unavailable");
  IBipDriver11* driver = bipedDriverOf(root);
  if (!driver) throw RuntimeError(L"C++ captured Biped key interface unavailable");
  const TimeValue time = capture->data[1]->to_int();
  auto* rows = static_cast<Array*>(capture->data[2]);

  // Every row is checked before the first key is written, so that a bad row writes nothing.
  for (int index = 0; index < rows->size; ++index) readRow(rows->data[index]).transform->to_matrix3();

  driver->BeginKeyBatch();
  try {
    writeRows(*driver, rows, time, legMask);
  } catch (...) {
    driver->EndKeyBatch();
    throw;
  }
  driver->EndKeyBatch();
}
