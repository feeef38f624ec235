// The tracing collector: what its roots keep alive, what it frees, and stress mode.
#include <hostsdk/hostsdk.h>
#include <hostctl/host_control.h>

#include <array>
#include <cstdlib>
#include <new>
#include <stdexcept>
#include <string>

#include "host_fixture.h"
#include "tracked_value.h"

namespace {

class CollectorTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    hostctl::collectGarbage();
    baseline = hostctl::liveValueCount();
  }

  size_t added() const { return hostctl::liveValueCount() - baseline; }

  // Members, so that values the host frees at the end of a test still have their flags.
  std::array<bool, 4> destroyed{};
  size_t baseline = 0;
};

TEST_F(CollectorTest, AValueInAValueLocalsSlotSurvivesAndAnUnrootedOneDoesNot) {
  {
    ScopedValueLocals roots(2);
    roots[1] = new TrackedValue(&destroyed[0]);
    new TrackedValue(&destroyed[1]);
    hostctl::collectGarbage();
    EXPECT_FALSE(destroyed[0]);
    EXPECT_TRUE(destroyed[1]);
    EXPECT_EQ(added(), 1u);
  }
  hostctl::collectGarbage();
  EXPECT_TRUE(destroyed[0]);
  EXPECT_EQ(added(), 0u);
}

TEST_F(CollectorTest, AFramePushedByHandIsARoot) {
  HostScript_TLS* thread = nullptr;
  init_thread_locals();
  thread = static_cast<HostScript_TLS*>(TlsGetValue(thread_locals_index));
  ASSERT_NE(thread, nullptr);
  Value* slots[3] = {};
  ValueLocalsFrame frame{thread->current_locals_frame, 3, slots};
  thread->current_locals_frame = &frame;
  slots[2] = new TrackedValue(&destroyed[0]);
  hostctl::collectGarbage();
  EXPECT_FALSE(destroyed[0]);
  thread->current_locals_frame = frame.previous;
  hostctl::collectGarbage();
  EXPECT_TRUE(destroyed[0]);
}

TEST_F(CollectorTest, TheValueFieldsOfTheThreadStateAreRoots) {
  init_thread_locals();
  auto* thread = static_cast<HostScript_TLS*>(TlsGetValue(thread_locals_index));
  Value* HostScript_TLS::*fields[] = {&HostScript_TLS::current_result,    &HostScript_TLS::current_frame_value,
                                     &HostScript_TLS::current_plugin,    &HostScript_TLS::current_struct,
                                     &HostScript_TLS::current_container, &HostScript_TLS::current_controller,
                                     &HostScript_TLS::current_prop,      &HostScript_TLS::source_file};
  for (Value* HostScript_TLS::*field : fields) {
    bool gone = false;
    thread->*field = new TrackedValue(&gone);
    hostctl::collectGarbage();
    EXPECT_FALSE(gone);
    thread->*field = nullptr;
    hostctl::collectGarbage();
    EXPECT_TRUE(gone);
  }
}

TEST_F(CollectorTest, ArraysKeepTheirElementsAlive) {
  ScopedValueLocals roots(2);
  auto* array = new Array(0);
  roots[0] = array;
  for (bool& flag : destroyed) array->append(new TrackedValue(&flag));
  hostctl::collectGarbage();
  for (bool flag : destroyed) EXPECT_FALSE(flag);
  EXPECT_EQ(array->size, 4);
  EXPECT_TRUE(array->data[3]->is_kind_of(&TrackedValue_class));

  roots[0] = nullptr;
  hostctl::collectGarbage();
  for (bool flag : destroyed) EXPECT_TRUE(flag);
  EXPECT_EQ(added(), 0u);
}

TEST_F(CollectorTest, ReferencesAreTracedThroughDeepChainsWithoutRecursion) {
  hostctl::setCollectorStress(false);  // a collection per link would take quadratic time
  ScopedValueLocals roots(1);
  constexpr int depth = 200000;
  for (int level = 0; level < depth; ++level) {
    auto* outer = new Array(1);
    outer->append(roots[0]);
    roots[0] = outer;
  }
  hostctl::collectGarbage();
  EXPECT_EQ(added(), static_cast<size_t>(depth));
  roots[0] = nullptr;
  hostctl::collectGarbage();
  EXPECT_EQ(added(), 0u);
}

TEST_F(CollectorTest, AValueReferencedFromANewExpressionArgumentIsAdoptedToo) {
  ScopedValueLocals roots(1);
  // The outer block is allocated before its argument's value is created.
  roots[0] = new TrackedValue(&destroyed[0], new TrackedValue(&destroyed[1]));
  EXPECT_EQ(added(), 2u);
  hostctl::collectGarbage();
  EXPECT_FALSE(destroyed[1]);
  roots[0] = nullptr;
  hostctl::collectGarbage();
  EXPECT_TRUE(destroyed[0]);
  EXPECT_TRUE(destroyed[1]);
  EXPECT_EQ(added(), 0u);
}

ValueMetaClass CollectingValue_class(L"CollectingValue");

// A value whose destructor starts a collection, as one that allocates in stress mode would.
class CollectingValue : public Value {
 public:
  ValueMetaClass* tag() const override { return &CollectingValue_class; }
  ~CollectingValue() override { hostctl::collectGarbage(); }
};

TEST_F(CollectorTest, ACollectionStartedWhileOneRunsDoesNothing) {
  new TrackedValue(&destroyed[0]);
  new CollectingValue;
  new TrackedValue(&destroyed[1]);
  hostctl::collectGarbage();
  EXPECT_TRUE(destroyed[0]);
  EXPECT_TRUE(destroyed[1]);
  EXPECT_EQ(added(), 0u);
}

TEST_F(CollectorTest, StressModeFreesAnUnrootedValueAtTheNextAllocation) {
  hostctl::setCollectorStress(true);
  EXPECT_TRUE(hostctl::collectorStress());
  ScopedValueLocals roots(1);
  roots[0] = new TrackedValue(&destroyed[0]);
  new TrackedValue(&destroyed[1]);
  EXPECT_FALSE(destroyed[1]);
  new String(L"next");
  EXPECT_TRUE(destroyed[1]);
  EXPECT_FALSE(destroyed[0]);
  EXPECT_EQ(added(), 2u);  // the rooted value and the newest one
}

TEST_F(CollectorTest, TheEnvironmentChoosesStressModeForAFreshHost) {
  const char* setting = std::getenv("VLXR_GC_STRESS");
  const std::string saved = setting ? setting : "";
  for (const char* value : {"1", "0", ""}) {
    setenv("VLXR_GC_STRESS", value, 1);
    hostctl::setCollectorStress(std::string(value) != "1");
    hostctl::resetHost();
    EXPECT_EQ(hostctl::collectorStress(), std::string(value) == "1") << value;
  }
  if (setting) {
    setenv("VLXR_GC_STRESS", saved.c_str(), 1);
  } else {
    unsetenv("VLXR_GC_STRESS");
  }
}

TEST_F(CollectorTest, StaticValuesAreNeverCollected) {
  Value* statics[] = {&true_value, &false_value, &undefined, &ok, Integer::intern(7), Name::intern(L"kept")};
  hostctl::collectGarbage();
  EXPECT_EQ(added(), 0u);
  for (Value* value : statics) EXPECT_FALSE(value->to_display_string().empty());
}

class FailingConstruction : public Value {
 public:
  FailingConstruction() { throw std::runtime_error("construction failed"); }
  ValueMetaClass* tag() const override { return &TrackedValue_class; }
};

TEST_F(CollectorTest, AFailedAllocationOrConstructionLeavesNoValueBehind) {
  hostctl::failNextAllocations(1);
  EXPECT_THROW(new String(L"never"), std::bad_alloc);
  EXPECT_EQ(added(), 0u);
  EXPECT_THROW(new FailingConstruction, std::runtime_error);
  EXPECT_EQ(added(), 0u);
  hostctl::collectGarbage();
  EXPECT_EQ(added(), 0u);
}

TEST_F(CollectorTest, AResetFreesEveryValue) {
  ScopedValueLocals roots(1);
  roots[0] = new TrackedValue(&destroyed[0]);
  hostctl::setGlobal(L"held", new TrackedValue(&destroyed[1]));
  hostctl::resetHost();
  EXPECT_TRUE(destroyed[0]);
  EXPECT_TRUE(destroyed[1]);
  EXPECT_EQ(hostctl::liveValueCount(), 0u);
}

TEST_F(CollectorTest, MxsExitValueLocalScopeRestoresTheFrameChain) {
  init_thread_locals();
  auto* thread = static_cast<HostScript_TLS*>(TlsGetValue(thread_locals_index));
  ScopedValueLocals outer(1);
  ValueLocalsFrame* before = thread->current_locals_frame;
  Value* slots[1] = {};
  ValueLocalsFrame leftBehind{nullptr, 1, slots};
  {
    HS_Exit_ValueLocal_Scope scope(true, nullptr);
    leftBehind.previous = thread->current_locals_frame;
    thread->current_locals_frame = &leftBehind;  // pushed and never unlinked, as an error unwinding would
  }
  EXPECT_EQ(thread->current_locals_frame, before);
  {
    HS_Exit_ValueLocal_Scope scope(false, thread);
    thread->current_locals_frame = &leftBehind;
  }
  EXPECT_EQ(thread->current_locals_frame, &leftBehind);
  thread->current_locals_frame = before;
}

}  // namespace
