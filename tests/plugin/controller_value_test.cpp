// The controller's value as the host evaluates it: "displayOffset" x "cachedTM", absolute or relative to
// the parent, at every time, with no script and no allocation.
#include <hostctl/heap_statistics.h>
#include <hostsdk/hostsdk.h>

#include "controller_testing.h"

namespace {

class ControllerValueTest : public ControllerTest {
 protected:
  void SetUp() override {
    ControllerTest::SetUp();
    controller = newController();
  }

  Matrix3 valueAt(TimeValue t, GetSetMethod method, const Matrix3& parent = Matrix3(1)) {
    Matrix3 value = parent;
    Interval valid = FOREVER;
    controller->GetValue(t, &value, valid, method);
    return value;
  }

  Control* controller = nullptr;
};

TEST_F(ControllerValueTest, ANewControllerIsTheIdentity) {
  const Matrix3 parent = RotateXMatrix(0.3f) * TransMatrix({5, 0, -2});
  EXPECT_TRUE(valueAt(0, CTRL_ABSOLUTE).IsIdentity());
  EXPECT_TRUE(matricesNear(parent, valueAt(0, CTRL_RELATIVE, parent)));
}

TEST_F(ControllerValueTest, IsTheOffsetTimesTheCachedMatrixAtEveryTime) {
  defineDispatch();
  const Matrix3 offset = ScaleMatrix({2, 1, 1}) * RotateZMatrix(0.7f) * TransMatrix({0, 3, 0});
  const Matrix3 cached = RotateYMatrix(-0.4f) * TransMatrix({1, 2, 3});
  const Matrix3 parent = RotateXMatrix(1.1f) * TransMatrix({-4, 0, 8});
  setMatrix(*controller, L"displayOffset", offset);
  setMatrix(*controller, L"cachedTM", cached);
  for (TimeValue t : {TIME_NegInfinity, -160, 0, 80, 4800, TIME_PosInfinity}) {
    EXPECT_TRUE(matricesNear(offset * cached, valueAt(t, CTRL_ABSOLUTE))) << t;
    EXPECT_TRUE(matricesNear(offset * cached * parent, valueAt(t, CTRL_RELATIVE, parent))) << t;
  }
  EXPECT_TRUE(dispatchCalls.empty());
}

TEST_F(ControllerValueTest, LeavesTheValidityIntervalAndTheHeapAlone) {
  setMatrix(*controller, L"cachedTM", TransMatrix({1, 0, 0}));
  Matrix3 value;
  Interval valid(40, 90);
  const std::size_t allocationsBefore = hostctl::hostHeapAllocationCount();
  controller->GetValue(60, &value, valid, CTRL_RELATIVE);
  EXPECT_EQ(allocationsBefore, hostctl::hostHeapAllocationCount());
  EXPECT_EQ(Interval(40, 90), valid);
}

// A query or a change request that comes without its value is ignored: nothing is read through the null
// pointer, nothing reaches the script function, and the stored matrices stay.
TEST_F(ControllerValueTest, AQueryOrRequestWithoutItsValueDoesNothing) {
  defineDispatch();
  setMatrix(*controller, L"cachedTM", TransMatrix({1, 0, 0}));
  Interval valid(40, 90);
  controller->GetValue(60, nullptr, valid, CTRL_ABSOLUTE);
  controller->SetValue(60, nullptr, 1, CTRL_RELATIVE);
  EXPECT_EQ(Interval(40, 90), valid);
  EXPECT_TRUE(dispatchCalls.empty());
  EXPECT_TRUE(matricesNear(TransMatrix({1, 0, 0}), valueAt(60, CTRL_ABSOLUTE)));
}

}  // namespace
