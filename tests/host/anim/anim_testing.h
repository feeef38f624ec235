// Shared pieces of the animation-core tests: matrix comparison, a plain reference target that tells
// when it dies, and a fixture that starts every test from an empty scene.
#pragma once

#include <gtest/gtest.h>
#include <hostsdk/geometry.h>
#include <hostsdk/reference.h>

#include <ostream>

#include "hostctl/scene.h"

void PrintTo(const Point3& p, std::ostream* os);
void PrintTo(const Matrix3& m, std::ostream* os);

// Every element within 1e-4 (float rounding over a few products).
::testing::AssertionResult matricesNear(const Matrix3& expected, const Matrix3& actual);
::testing::AssertionResult pointsNear(const Point3& expected, const Point3& actual);

// A reference target with one reference of its own, counting its destructions in `*deaths`.
class CountedTarget : public ReferenceTarget {
 public:
  explicit CountedTarget(int* deaths = nullptr) : deaths_(deaths) {}
  ~CountedTarget() override;

  int NumRefs() override { return 1; }
  RefTargetHandle GetReference(int i) override { return i == 0 ? child_ : nullptr; }
  RefTargetHandle Clone(RemapDir& remap) override;

  // Every message it heard from its own reference.
  std::vector<RefMessage> heard;
  RefResult answer = REF_SUCCEED;

 protected:
  void SetReference(int i, RefTargetHandle target) override {
    if (i == 0) child_ = target;
  }
  RefResult NotifyRefChanged(const Interval&, RefTargetHandle, PartID&, RefMessage message, BOOL) override {
    heard.push_back(message);
    return answer;
  }

 private:
  int* deaths_;
  RefTargetHandle child_ = nullptr;
};

class AnimTest : public ::testing::Test {
 protected:
  void SetUp() override { hostctl::resetScene(); }
  void TearDown() override { hostctl::resetScene(); }
};
