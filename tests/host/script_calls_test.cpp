// Calls from script into a published interface: lookup by name, arguments converted by their declared
// type codes, results converted back, errors, and arguments kept alive during the call.
#include <hostsdk/hostsdk.h>
#include <hostctl/host_control.h>
#include <hostctl/script_calls.h>

#include <optional>
#include <string>
#include <vector>

#include "host_fixture.h"
#include "tracked_value.h"

namespace {

enum : FunctionID {
  TakeAll,
  ReturnInt,
  ReturnBool,
  ReturnString,
  ReturnFloat,
  ReturnHwnd,
  ReturnValue,
  ReturnNothing,
  Failing,
  Throwing,
  AllocateThenRead,
  GetCount,
  SetCount,
  GetTitle,
  GetKept,
  SetKept,
};

// Records what each call received and answers with the result a test asks for.
class Probe : public FPStaticInterface {
 public:
  Probe() {
    // clang-format off
    LoadDescriptor(Interface_ID(0xAB, 0xCD), L"Probe", 0, nullptr, FP_CORE,
                   TakeAll, L"TakeAll", 0, TYPE_VOID, 0, 6,
                     L"number", 0, TYPE_INT,
                     L"flag", 0, TYPE_BOOL,
                     L"text", 0, TYPE_STRING,
                     L"window", 0, TYPE_HWND,
                     L"amount", 0, TYPE_FLOAT,
                     L"any", 0, TYPE_VALUE,
                   ReturnInt, L"ReturnInt", 0, TYPE_INT, 0, 0,
                   ReturnBool, L"ReturnBool", 0, TYPE_BOOL, 0, 0,
                   ReturnString, L"ReturnString", 0, TYPE_STRING, 0, 0,
                   ReturnFloat, L"ReturnFloat", 0, TYPE_FLOAT, 0, 0,
                   ReturnHwnd, L"ReturnHwnd", 0, TYPE_HWND, 0, 0,
                   ReturnValue, L"ReturnValue", 0, TYPE_VALUE, 0, 0,
                   ReturnNothing, L"ReturnNothing", 0, TYPE_VOID, 0, 0,
                   Failing, L"Failing", 0, TYPE_VOID, 0, 0,
                   Throwing, L"Throwing", 0, TYPE_VOID, 0, 1,
                     L"index", 0, TYPE_INT,
                   AllocateThenRead, L"AllocateThenRead", 0, TYPE_BOOL, 0, 1,
                     L"kept", 0, TYPE_VALUE,
                   fp_properties,
                     GetCount, SetCount, L"Count", 0, TYPE_INT,
                     GetTitle, -1, L"Title", 0, TYPE_STRING,
                     GetKept, SetKept, L"Kept", 0, TYPE_VALUE,
                   fp_end);
    // clang-format on
  }

  std::vector<FPValue> received;
  FunctionID calledId = -100;
  bool* watched = nullptr;  // AllocateThenRead and SetKept check that this flag is still clear after they allocated
  bool watchedSurvived = false;
  int count = 0;
  Value* valueToReturn = nullptr;

 protected:
  FPStatus DispatchFn(FunctionID id, TimeValue, FPValue& result, FPParams* params) override {
    calledId = id;
    received.clear();
    if (params) {
      for (size_t i = 0; i < params->params.length(); ++i) received.push_back(params->params[i]);
    }
    switch (id) {
      case TakeAll:
        return FPS_OK;
      case ReturnInt:
        result.Load(TYPE_INT, -12);
        return FPS_OK;
      case ReturnBool:
        result.Load(TYPE_BOOL, 1);
        return FPS_OK;
      case ReturnString:
        result.Load(TYPE_STRING, L"answer");
        return FPS_OK;
      case ReturnFloat:
        result.Load(TYPE_FLOAT, 0.5f);
        return FPS_OK;
      case ReturnHwnd:
        result.Load(TYPE_HWND, reinterpret_cast<HWND>(INT_PTR{0x123456789}));
        return FPS_OK;
      case ReturnValue:
        result.Load(TYPE_VALUE, valueToReturn);
        return FPS_OK;
      case ReturnNothing:
        return FPS_OK;
      case Failing:
        return FPS_FAIL;
      case Throwing:
        static_cast<void>(params->params[1]);
        return FPS_OK;
      case AllocateThenRead:
      case SetKept:
        // Allocating may collect (at once in stress mode): the arguments must survive it.
        for (int i = 0; i < 3; ++i) new String(L"garbage");
        hostctl::collectGarbage();
        watchedSurvived = !*watched;
        result.Load(TYPE_BOOL, watchedSurvived ? 1 : 0);
        return FPS_OK;
      case GetCount:
        result.Load(TYPE_INT, count);
        return FPS_OK;
      case SetCount:
        count = params->params[0].i;
        return FPS_OK;
      case GetTitle:
        result.Load(TYPE_STRING, L"Probe title");
        return FPS_OK;
      default:
        return FPS_NO_SUCH_FUNCTION;
    }
  }
};

class ScriptCallsTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    roots.emplace(8);
  }
  void TearDown() override {
    roots.reset();
    HostTest::TearDown();
  }

  // Keeps a value the test holds alive across later allocations.
  Value* keep(Value* value) {
    (*roots)[used++] = value;
    return value;
  }

  Probe probe;
  std::optional<ScopedValueLocals> roots;
  int used = 0;
  bool destroyed = false;
};

TEST_F(ScriptCallsTest, ArgumentsAreConvertedByTheirDeclaredTypes) {
  Value* text = keep(new String(L"abc"));
  Value* window = keep(IntegerPtr::intern(INT_PTR{0x7FFF00001234}));
  Value* amount = keep(new Float(1.25f));
  EXPECT_EQ(hostctl::callFunction(&probe, L"TakeAll",
                                  {Integer::intern(7), Integer::intern(3), text, window, amount, &false_value}),
            &ok);
  ASSERT_EQ(probe.received.size(), 6u);
  EXPECT_EQ(probe.received[0].type, TYPE_INT);
  EXPECT_EQ(probe.received[0].i, 7);
  EXPECT_EQ(probe.received[1].type, TYPE_BOOL);
  EXPECT_EQ(probe.received[1].i, TRUE);
  EXPECT_EQ(probe.received[2].type, TYPE_STRING);
  EXPECT_STREQ(probe.received[2].s, L"abc");
  EXPECT_EQ(probe.received[3].type, TYPE_HWND);
  EXPECT_EQ(probe.received[3].hwnd, reinterpret_cast<HWND>(INT_PTR{0x7FFF00001234}));
  EXPECT_EQ(probe.received[4].type, TYPE_FLOAT);
  EXPECT_EQ(probe.received[4].f, 1.25f);
  EXPECT_EQ(probe.received[5].type, TYPE_VALUE);
  EXPECT_EQ(probe.received[5].v, &false_value);
}

TEST_F(ScriptCallsTest, AShortArgumentListReachesTheInterfaceAsItIs) {
  hostctl::callFunction(&probe, L"TakeAll", {});
  EXPECT_EQ(probe.calledId, TakeAll);
  EXPECT_TRUE(probe.received.empty());

  hostctl::callFunction(&probe, L"TakeAll", {Integer::intern(1), &true_value, Name::intern(L"n")});
  ASSERT_EQ(probe.received.size(), 3u);
  EXPECT_EQ(probe.received[0].i, 1);
  EXPECT_STREQ(probe.received[2].s, L"n");
}

// As script calls it, the count must be the declared one: another is the script engine's error, which
// names the function and both counts, and the interface is not called.
TEST_F(ScriptCallsTest, AScriptCallWithAnotherArgumentCountIsAnArgumentCountError) {
  const struct {
    const MCHAR* name;
    std::vector<Value*> args;
    const MCHAR* message;
  } wrongCounts[] = {
      {L"TakeAll", {Integer::intern(1)}, L"Wrong number of arguments: Probe.TakeAll takes 6, got 1"},
      {L"returnint", {Integer::intern(1)}, L"Wrong number of arguments: Probe.ReturnInt takes 0, got 1"},
  };
  for (const auto& wrong : wrongCounts) {
    try {
      hostctl::callFromScript(&probe, wrong.name, wrong.args);
      ADD_FAILURE() << "called with another count";
    } catch (const ArgCountError& error) {
      EXPECT_STREQ(error.message(), wrong.message);
    }
    EXPECT_EQ(probe.calledId, -100) << "the interface was not called";
  }
  EXPECT_EQ(hostctl::callFromScript(&probe, L"ReturnInt", {})->to_int(), -12);
  EXPECT_THROW(hostctl::callFromScript(&probe, L"Missing", {}), RuntimeError);
}

TEST_F(ScriptCallsTest, ArgumentsPastTheDeclaredOnesArePassedAsValues) {
  hostctl::callFunction(&probe, L"ReturnNothing", {Integer::intern(4), &undefined});
  ASSERT_EQ(probe.received.size(), 2u);
  EXPECT_EQ(probe.received[0].type, TYPE_VALUE);
  EXPECT_EQ(probe.received[0].v, Integer::intern(4));
  EXPECT_EQ(probe.received[1].v, &undefined);
}

TEST_F(ScriptCallsTest, ResultsAreConvertedBackByTheirType) {
  EXPECT_EQ(hostctl::callFunction(&probe, L"ReturnInt", {})->to_int(), -12);
  EXPECT_EQ(hostctl::callFunction(&probe, L"ReturnBool", {}), &true_value);
  Value* text = hostctl::callFunction(&probe, L"ReturnString", {});
  EXPECT_TRUE(text->is_kind_of(&String_class));
  EXPECT_STREQ(text->to_string(), L"answer");
  Value* amount = hostctl::callFunction(&probe, L"ReturnFloat", {});
  EXPECT_TRUE(amount->is_kind_of(&Float_class));
  EXPECT_EQ(amount->to_float(), 0.5f);
  Value* window = hostctl::callFunction(&probe, L"ReturnHwnd", {});
  EXPECT_TRUE(window->is_kind_of(&IntegerPtr_class));
  EXPECT_EQ(window->to_intptr(), INT_PTR{0x123456789});
  EXPECT_EQ(hostctl::callFunction(&probe, L"ReturnNothing", {}), &ok);

  probe.valueToReturn = keep(new TrackedValue(&destroyed));
  EXPECT_EQ(hostctl::callFunction(&probe, L"ReturnValue", {}), probe.valueToReturn);
  probe.valueToReturn = nullptr;
  EXPECT_EQ(hostctl::callFunction(&probe, L"ReturnValue", {}), &undefined);
}

TEST_F(ScriptCallsTest, NamesAreLookedUpIgnoringCaseAndUnknownOnesAreNamed) {
  EXPECT_EQ(hostctl::callFunction(&probe, L"RETURNINT", {})->to_int(), -12);
  try {
    hostctl::callFunction(&probe, L"Missing", {});
    ADD_FAILURE() << "an unknown function was called";
  } catch (const RuntimeError& error) {
    EXPECT_NE(std::wstring(error.message()).find(L"Missing"), std::wstring::npos) << error.what();
  }
  EXPECT_THROW(hostctl::getProperty(&probe, L"Absent"), RuntimeError);
  EXPECT_THROW(hostctl::setProperty(&probe, L"Absent", Integer::intern(1)), RuntimeError);
  EXPECT_THROW(hostctl::callFunction(&probe, L"Count", {}), RuntimeError);
}

TEST_F(ScriptCallsTest, ANullInterfaceIsAScriptError) {
  FPValue result;
  EXPECT_THROW(hostctl::callFunction(nullptr, L"ReturnInt", {}), RuntimeError);
  EXPECT_THROW(hostctl::getProperty(nullptr, L"Count"), RuntimeError);
  EXPECT_THROW(hostctl::setProperty(nullptr, L"Count", Integer::intern(1)), RuntimeError);
  EXPECT_THROW(hostctl::invokeById(nullptr, ReturnInt, result, {}), RuntimeError);
}

TEST_F(ScriptCallsTest, AFailedStatusIsAScriptErrorWithTheStatus) {
  try {
    hostctl::callFunction(&probe, L"Failing", {});
    ADD_FAILURE() << "a failed call succeeded";
  } catch (const RuntimeError& error) {
    const std::wstring message = error.message();
    EXPECT_NE(message.find(L"Failing"), std::wstring::npos) << error.what();
    EXPECT_NE(message.find(std::to_wstring(FPS_FAIL)), std::wstring::npos) << error.what();
  }
}

TEST_F(ScriptCallsTest, ExceptionsFromTheInterfacePassThroughUnchanged) {
  try {
    hostctl::callFunction(&probe, L"Throwing", {Integer::intern(1)});
    ADD_FAILURE() << "a short argument list was read";
  } catch (const HostSDK::Util::OutOfRangeException& error) {
    EXPECT_STREQ(error.GetMessage(), L"Argument index out of bounds, passed into a HostSDK::Array::operator[]");
  }
}

TEST_F(ScriptCallsTest, AValueThatDoesNotConvertIsAConversionError) {
  Value* text = keep(new String(L"seven"));
  EXPECT_THROW(hostctl::callFunction(&probe, L"TakeAll", {text}), ConversionError);
  EXPECT_NE(probe.calledId, TakeAll);
  EXPECT_THROW(hostctl::setProperty(&probe, L"Count", text), ConversionError);
  EXPECT_EQ(probe.count, 0);
}

TEST_F(ScriptCallsTest, PropertiesAreReadAndWrittenThroughTheirAccessors) {
  hostctl::setProperty(&probe, L"count", Integer::intern(40));
  EXPECT_EQ(probe.calledId, SetCount);
  EXPECT_EQ(probe.count, 40);
  EXPECT_EQ(hostctl::getProperty(&probe, L"Count")->to_int(), 40);
  EXPECT_EQ(probe.calledId, GetCount);
  EXPECT_STREQ(hostctl::getProperty(&probe, L"title")->to_string(), L"Probe title");
}

TEST_F(ScriptCallsTest, AReadOnlyPropertyCannotBeWritten) {
  try {
    hostctl::setProperty(&probe, L"Title", keep(new String(L"new")));
    ADD_FAILURE() << "a read-only property was written";
  } catch (const RuntimeError& error) {
    EXPECT_NE(std::wstring(error.message()).find(L"Title"), std::wstring::npos) << error.what();
  }
  EXPECT_NE(probe.calledId, GetTitle);
}

TEST_F(ScriptCallsTest, ArgumentsStayAliveDuringTheCall) {
  hostctl::setCollectorStress(true);
  probe.watched = &destroyed;
  // The argument is rooted by nothing but the call, which must keep it alive while the interface allocates.
  EXPECT_EQ(hostctl::callFunction(&probe, L"AllocateThenRead", {new TrackedValue(&destroyed)}), &true_value);
  hostctl::collectGarbage();
  EXPECT_TRUE(destroyed);

  // So is a property's new value while its setter runs.
  destroyed = false;
  probe.watchedSurvived = false;
  hostctl::setProperty(&probe, L"Kept", new TrackedValue(&destroyed));
  EXPECT_TRUE(probe.watchedSurvived);
}

TEST_F(ScriptCallsTest, InvokeByIdPassesTheArgumentsAsTheyAre) {
  std::vector<FPValue> arguments(2);
  arguments[0].Load(TYPE_STRING, L"raw");
  arguments[1].Load(TYPE_INT, 5);
  FPValue result;
  EXPECT_EQ(hostctl::invokeById(&probe, ReturnInt, result, arguments), FPS_OK);
  EXPECT_EQ(result.i, -12);
  ASSERT_EQ(probe.received.size(), 2u);
  EXPECT_STREQ(probe.received[0].s, L"raw");
  EXPECT_EQ(probe.received[1].i, 5);
  EXPECT_EQ(hostctl::invokeById(&probe, 1000, result, {}), FPS_NO_SUCH_FUNCTION);
  EXPECT_TRUE(probe.received.empty());
}

TEST_F(ScriptCallsTest, InvokeByIdKeepsValueArgumentsAlive) {
  hostctl::setCollectorStress(true);
  probe.watched = &destroyed;
  std::vector<FPValue> arguments(1);
  arguments[0].Load(TYPE_VALUE, static_cast<Value*>(new TrackedValue(&destroyed)));
  FPValue result;
  EXPECT_EQ(hostctl::invokeById(&probe, AllocateThenRead, result, std::move(arguments)), FPS_OK);
  EXPECT_EQ(result.i, 1);
}

}  // namespace
