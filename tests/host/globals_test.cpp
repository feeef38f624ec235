// Globals: plain globals, system globals with getters called at every read, and the engine's start.
#include <hostsdk/hostsdk.h>
#include <hostctl/host_control.h>

#include <string>

#include "host_fixture.h"
#include "tracked_value.h"

namespace {

int firstGetterReads = 0;
int secondGetterReads = 0;
Value* lastSet = nullptr;

Value* firstGetter() {
  ++firstGetterReads;
  return Integer::intern(firstGetterReads);
}

Value* secondGetter() {
  ++secondGetterReads;
  return Integer::intern(-secondGetterReads);
}

Value* nullGetter() { return nullptr; }

Value* recordingSetter(Value* value) {
  lastSet = value;
  return value;
}

class GlobalsTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    firstGetterReads = 0;
    secondGetterReads = 0;
    lastSet = nullptr;
  }
};

TEST_F(GlobalsTest, PlainGlobalsAreSetReadAndRemovedByNameIgnoringCase) {
  EXPECT_EQ(hostctl::readGlobal(L"answer"), nullptr);
  hostctl::setGlobal(L"Answer", Integer::intern(42));
  EXPECT_EQ(hostctl::readGlobal(L"ANSWER")->to_int(), 42);
  hostctl::setGlobal(L"answer", &true_value);
  EXPECT_EQ(hostctl::readGlobal(L"Answer"), &true_value);
  hostctl::setGlobal(L"answer", nullptr);
  EXPECT_EQ(hostctl::readGlobal(L"answer"), &undefined);
  hostctl::removeGlobal(L"aNSWER");
  EXPECT_EQ(hostctl::readGlobal(L"answer"), nullptr);
  hostctl::removeGlobal(L"answer");
  // Every letter folds, A and Z too.
  hostctl::setGlobal(L"azAZ", &true_value);
  EXPECT_EQ(hostctl::readGlobal(L"AZaz"), &true_value);
  hostctl::removeGlobal(L"azaz");
  EXPECT_EQ(hostctl::readGlobal(L"azAZ"), nullptr);
}

TEST_F(GlobalsTest, TheTableGivesEntriesWhoseEvalIsTheCurrentValue) {
  hostctl::setGlobal(L"counter", Integer::intern(1));
  ScopedValueLocals roots(1);
  roots[0] = globals->get(Name::intern(L"counter"));
  Value* entry = roots[0];
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->eval()->to_int(), 1);
  hostctl::setGlobal(L"counter", Integer::intern(2));
  EXPECT_EQ(entry->eval()->to_int(), 2);
  EXPECT_EQ(globals->get(Name::intern(L"missing")), nullptr);
}

TEST_F(GlobalsTest, ASystemGlobalAsksItsGetterAtEveryRead) {
  define_system_global_replace(L"ticks", firstGetter, nullptr);
  EXPECT_EQ(firstGetterReads, 0);
  EXPECT_EQ(hostctl::readGlobal(L"ticks")->to_int(), 1);
  EXPECT_EQ(hostctl::readGlobal(L"Ticks")->to_int(), 2);
  EXPECT_EQ(globals->get(Name::intern(L"TICKS"))->eval()->to_int(), 3);
  EXPECT_EQ(firstGetterReads, 3);
}

TEST_F(GlobalsTest, RedefiningASystemGlobalReplacesItsGetter) {
  define_system_global_replace(L"ticks", firstGetter, nullptr);
  ScopedValueLocals roots(1);
  roots[0] = globals->get(Name::intern(L"ticks"));
  hostctl::readGlobal(L"ticks");
  define_system_global_replace(L"TICKS", secondGetter, nullptr);
  EXPECT_EQ(hostctl::readGlobal(L"ticks")->to_int(), -1);
  EXPECT_EQ(roots[0]->eval()->to_int(), -2);  // an entry held across the redefinition follows it
  EXPECT_EQ(firstGetterReads, 1);
}

TEST_F(GlobalsTest, ASystemGlobalWithoutSetterIsReadOnly) {
  define_system_global_replace(L"fixed", firstGetter, nullptr);
  try {
    hostctl::setGlobal(L"fixed", Integer::intern(3));
    ADD_FAILURE() << "a read-only global was written";
  } catch (const RuntimeError& error) {
    EXPECT_NE(std::wstring(error.message()).find(L"fixed"), std::wstring::npos) << error.what();
  }
  EXPECT_EQ(hostctl::readGlobal(L"fixed")->to_int(), 1);
}

TEST_F(GlobalsTest, ASystemGlobalWithSetterGetsTheAssignedValue) {
  define_system_global_replace(L"settable", firstGetter, recordingSetter);
  hostctl::setGlobal(L"settable", &false_value);
  EXPECT_EQ(lastSet, &false_value);
  EXPECT_EQ(hostctl::readGlobal(L"settable")->to_int(), 1);
}

TEST_F(GlobalsTest, AGetterWithoutValueReadsAsUndefined) {
  define_system_global_replace(L"empty", nullGetter, nullptr);
  EXPECT_EQ(hostctl::readGlobal(L"empty"), &undefined);
}

TEST_F(GlobalsTest, SystemAndPlainGlobalsReplaceEachOther) {
  hostctl::setGlobal(L"shared", Integer::intern(9));
  define_system_global_replace(L"shared", firstGetter, nullptr);
  EXPECT_EQ(hostctl::readGlobal(L"shared")->to_int(), 1);
  hostctl::removeGlobal(L"shared");
  hostctl::setGlobal(L"shared", Integer::intern(10));
  EXPECT_EQ(hostctl::readGlobal(L"shared")->to_int(), 10);
  EXPECT_EQ(firstGetterReads, 1);
}

TEST_F(GlobalsTest, TheEngineStartsOnceWithItsConstants) {
  HashTable* table = globals;
  ASSERT_NE(table, nullptr);
  init_HostScript();
  EXPECT_EQ(globals, table);
  EXPECT_EQ(hostctl::readGlobal(L"true"), &true_value);
  EXPECT_EQ(hostctl::readGlobal(L"FALSE"), &false_value);
  EXPECT_EQ(hostctl::readGlobal(L"undefined"), &undefined);
  EXPECT_EQ(hostctl::readGlobal(L"ok"), &ok);
  for (const MCHAR* constant : {L"true", L"false", L"undefined", L"ok"}) {
    EXPECT_THROW(hostctl::setGlobal(constant, Integer::intern(0)), RuntimeError) << constant;
  }
  EXPECT_EQ(hostctl::readGlobal(L"true"), &true_value);
}

TEST_F(GlobalsTest, AResetLeavesTheEngineUninitialisedWithDefaultFlags) {
  hostctl::setGlobal(L"answer", Integer::intern(42));
  escape_enabled = 0;
  check_hostscript_interrupt = 1;
  HostScript_signals = 4;
  hostctl::resetHost();
  EXPECT_EQ(globals, nullptr);
  EXPECT_EQ(hostctl::readGlobal(L"answer"), nullptr);
  EXPECT_EQ(escape_enabled, 1);
  EXPECT_EQ(check_hostscript_interrupt, 0);
  EXPECT_EQ(HostScript_signals, 0);
  init_HostScript();
  EXPECT_EQ(hostctl::readGlobal(L"answer"), nullptr);
}

TEST_F(GlobalsTest, DefiningAGlobalStartsTheEngine) {
  hostctl::resetHost();
  define_system_global_replace(L"early", firstGetter, nullptr);
  ASSERT_NE(globals, nullptr);
  EXPECT_EQ(hostctl::readGlobal(L"early")->to_int(), 1);
  EXPECT_EQ(hostctl::readGlobal(L"true"), &true_value);

  hostctl::resetHost();
  hostctl::setGlobal(L"plain", Integer::intern(2));
  EXPECT_EQ(hostctl::readGlobal(L"plain")->to_int(), 2);
}

TEST_F(GlobalsTest, AValueStoredInAGlobalStaysAliveUntilTheGlobalGoes) {
  hostctl::setCollectorStress(true);
  bool destroyed = false;
  // Unrooted when passed: storing it allocates an entry, which collects first in stress mode.
  hostctl::setGlobal(L"kept", new TrackedValue(&destroyed));
  hostctl::collectGarbage();
  ASSERT_FALSE(destroyed);
  EXPECT_TRUE(hostctl::readGlobal(L"kept")->is_kind_of(&TrackedValue_class));
  hostctl::removeGlobal(L"kept");
  hostctl::collectGarbage();
  EXPECT_TRUE(destroyed);
}

}  // namespace
