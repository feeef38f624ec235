// Primitives: globals of their name whether constructed before or after the engine starts, and no
// global left behind once destroyed.
#include <hostsdk/hostsdk.h>
#include <hostctl/host_control.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "host_fixture.h"

namespace {

int lastCount = -1;
Value** lastArguments = nullptr;

Value* countArguments(Value** arguments, int count) {
  lastArguments = arguments;
  lastCount = count;
  return Integer::intern(count);
}

// Constructed while the program starts, before anything starts the engine.
Primitive startupPrimitive(L"hostTestStartupPrimitive", countArguments);

class Descriptor : public ClassDesc2 {
 public:
  int IsPublic() override { return 0; }
  void* Create(BOOL) override { return nullptr; }
  const MCHAR* ClassName() override { return L"Descriptor"; }
  const MCHAR* NonLocalizedClassName() override { return L"Descriptor"; }
  SClass_ID SuperClassID() override { return 0; }
  Class_ID ClassID() override { return Class_ID(1, 2); }
  const MCHAR* Category() override { return L""; }
};

using PrimitiveTest = HostTest;

TEST_F(PrimitiveTest, APrimitiveThatExistsBeforeTheEngineStartsIsDefinedByIt) {
  hostctl::resetHost();
  EXPECT_EQ(hostctl::readGlobal(L"hostTestStartupPrimitive"), nullptr);
  init_HostScript();
  EXPECT_EQ(hostctl::readGlobal(L"HOSTTESTSTARTUPPRIMITIVE"), &startupPrimitive);
}

// A child process runs this test from a fresh start: the flags start clear, and defining a primitive as a
// global starts the engine first.
TEST(FreshEngineDeathTest, StartsWithClearFlagsAndDefiningAGlobalStartsIt) {
  const std::string style = GTEST_FLAG_GET(death_test_style);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        const bool clear = check_hostscript_interrupt == 0 && escape_enabled == 1 && HostScript_signals == 0;
        startupPrimitive.define_as_global();
        std::_Exit(clear && hostctl::readGlobal(L"hostTestStartupPrimitive") == &startupPrimitive ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
  GTEST_FLAG_SET(death_test_style, style);
}

TEST_F(PrimitiveTest, APrimitiveConstructedAfterTheEngineStartsIsAGlobalAtOnce) {
  Primitive late(L"hostTestLate", countArguments);
  EXPECT_EQ(hostctl::readGlobal(L"hostTestLate"), &late);
  EXPECT_STREQ(late.name(), L"hostTestLate");
  EXPECT_TRUE(late.is_kind_of(&Primitive_class));
  EXPECT_EQ(late.to_display_string(), L"hostTestLate()");
}

TEST_F(PrimitiveTest, ApplyCallsTheFunctionWithTheArguments) {
  Value* arguments[] = {&true_value, &false_value, &undefined};
  Value* result = startupPrimitive.apply(arguments, 3);
  EXPECT_EQ(result->to_int(), 3);
  EXPECT_EQ(lastArguments, arguments);
  EXPECT_EQ(lastCount, 3);
  EXPECT_EQ(hostctl::readGlobal(L"hostTestStartupPrimitive")->apply(nullptr, 0)->to_int(), 0);
}

TEST_F(PrimitiveTest, DestroyingAPrimitiveRemovesEveryGlobalThatRefersToIt) {
  hostctl::setGlobal(L"unrelated", Integer::intern(7));
  ScopedValueLocals roots(1);
  {
    Primitive transient(L"hostTestTransient", countArguments);
    hostctl::setGlobal(L"alias", &transient);
    roots[0] = globals->get(Name::intern(L"alias"));
  }
  EXPECT_EQ(hostctl::readGlobal(L"hostTestTransient"), nullptr);
  EXPECT_EQ(hostctl::readGlobal(L"alias"), nullptr);
  EXPECT_EQ(roots[0]->eval(), &undefined);  // an entry someone still holds no longer leads to it
  EXPECT_EQ(hostctl::readGlobal(L"unrelated")->to_int(), 7);
}

TEST_F(PrimitiveTest, APrimitiveDestroyedBeforeTheEngineStartsIsNotDefined) {
  hostctl::resetHost();
  { Primitive gone(L"hostTestGone", countArguments); }
  init_HostScript();
  EXPECT_EQ(hostctl::readGlobal(L"hostTestGone"), nullptr);
  EXPECT_EQ(hostctl::readGlobal(L"hostTestStartupPrimitive"), &startupPrimitive);
}

TEST_F(PrimitiveTest, AnEngineStartedAgainDefinesEveryPrimitiveThatStillExists) {
  Primitive living(L"hostTestLiving", countArguments);
  hostctl::resetHost();
  EXPECT_EQ(hostctl::readGlobal(L"hostTestLiving"), nullptr);
  init_HostScript();
  EXPECT_EQ(hostctl::readGlobal(L"hostTestLiving"), &living);
}

TEST_F(PrimitiveTest, DefineAsGlobalTakesTheNameBackFromScript) {
  hostctl::setGlobal(L"hostTestStartupPrimitive", &undefined);
  startupPrimitive.define_as_global();
  EXPECT_EQ(hostctl::readGlobal(L"hostTestStartupPrimitive"), &startupPrimitive);
}

TEST_F(PrimitiveTest, TheJournalListsHostObjectsInConstructionOrder) {
  hostctl::resetHost();
  Primitive first(L"hostTestFirst", countArguments);
  Descriptor descriptor;
  Primitive second(L"hostTestSecond", countArguments);
  const std::vector<std::wstring> expected = {L"Primitive hostTestFirst", L"ClassDesc2", L"Primitive hostTestSecond"};
  EXPECT_EQ(hostctl::staticObjectJournal(), expected);
}

}  // namespace
