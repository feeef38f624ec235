// Invoke routes every call to DispatchFn with the caller's result slot and arguments.
#include <gtest/gtest.h>

#include <hostsdk/hostsdk.h>

namespace {

class Recording : public FPStaticInterface {
 public:
  Recording() { LoadDescriptor(Interface_ID(5, 6), L"Recording", 0, nullptr, 0, fp_end); }

  int calls = 0;
  FunctionID id = 0;
  TimeValue time = 0;
  FPValue* result = nullptr;
  FPParams* params = nullptr;

 protected:
  FPStatus DispatchFn(FunctionID fid, TimeValue t, FPValue& slot, FPParams* arguments) override {
    ++calls;
    id = fid;
    time = t;
    result = &slot;
    params = arguments;
    slot.Load(TYPE_INT, 77);
    return fid == 99 ? FPS_FAIL : FPS_OK;
  }
};

TEST(InvokeTest, EachFormReachesDispatchFn) {
  Recording fpi;
  FPParams params;
  FPValue result;

  EXPECT_EQ(fpi.Invoke(3, 160, result, &params), FPS_OK);
  EXPECT_EQ(fpi.id, 3);
  EXPECT_EQ(fpi.time, 160);
  EXPECT_EQ(fpi.result, &result);
  EXPECT_EQ(fpi.params, &params);
  EXPECT_EQ(result.i, 77);

  EXPECT_EQ(fpi.Invoke(4, result), FPS_OK);
  EXPECT_EQ(fpi.id, 4);
  EXPECT_EQ(fpi.time, 0);
  EXPECT_EQ(fpi.result, &result);
  EXPECT_EQ(fpi.params, nullptr);

  EXPECT_EQ(fpi.Invoke(5, 320, &params), FPS_OK);
  EXPECT_EQ(fpi.id, 5);
  EXPECT_EQ(fpi.time, 320);
  EXPECT_NE(fpi.result, &result);
  EXPECT_EQ(fpi.params, &params);

  EXPECT_EQ(fpi.Invoke(99), FPS_FAIL);
  EXPECT_EQ(fpi.calls, 4);
}

TEST(InvokeTest, AnInterfaceWithoutDispatchHasNoFunctions) {
  FPStaticInterface plain;
  FPValue result;
  EXPECT_EQ(plain.Invoke(0, result), FPS_NO_SUCH_FUNCTION);
  EXPECT_EQ(plain.Invoke(0), FPS_NO_SUCH_FUNCTION);
  EXPECT_EQ(result.type, TYPE_VOID);
}

}  // namespace
