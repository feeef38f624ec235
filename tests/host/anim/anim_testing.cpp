#include "anim_testing.h"

#include <hostsdk/remap_dir.h>

#include <cmath>

namespace {

constexpr float tolerance = 1e-4f;

}  // namespace

void PrintTo(const Point3& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ", " << p.z << ")"; }

void PrintTo(const Matrix3& m, std::ostream* os) {
  *os << "[";
  for (int i = 0; i < 4; ++i) {
    if (i) *os << " ";
    PrintTo(m.GetRow(i), os);
  }
  *os << "]";
}

::testing::AssertionResult matricesNear(const Matrix3& expected, const Matrix3& actual) {
  if (expected.Equals(actual, tolerance)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "expected " << ::testing::PrintToString(expected) << "\n  actual "
                                       << ::testing::PrintToString(actual);
}

::testing::AssertionResult pointsNear(const Point3& expected, const Point3& actual) {
  if ((expected - actual).Length() <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "expected " << ::testing::PrintToString(expected) << ", actual "
                                       << ::testing::PrintToString(actual);
}

CountedTarget::~CountedTarget() {
  DeleteAllRefsFromMe();
  if (deaths_) ++*deaths_;
}

RefTargetHandle CountedTarget::Clone(RemapDir& remap) {
  auto* clone = new CountedTarget(deaths_);
  clone->ReplaceReference(0, remap.CloneRef(child_));
  BaseClone(this, clone, remap);
  return clone;
}
