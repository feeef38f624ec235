// The host heap and its fault injection.
#include <gtest/gtest.h>

#include <hostsdk/heap.h>
#include <hostctl/heap_faults.h>

#include <new>

namespace {

struct HostObject : HostHeapOperators {
  int payload = 42;
};

class HeapTest : public ::testing::Test {
 protected:
  void TearDown() override { hostctl::failNextAllocations(0); }
};

TEST_F(HeapTest, InjectedFailuresHitExactlyTheNextAllocations) {
  hostctl::failNextAllocations(3);
  EXPECT_THROW(new HostObject, std::bad_alloc);
  EXPECT_EQ(new (std::nothrow) HostObject, nullptr);
  EXPECT_EQ(new (std::nothrow) HostObject[2], nullptr);
  auto* succeeds = new HostObject;
  EXPECT_EQ(succeeds->payload, 42);
  delete succeeds;
}

TEST_F(HeapTest, ZeroCancelsPendingFailures) {
  hostctl::failNextAllocations(5);
  hostctl::failNextAllocations(0);
  auto* objects = new (std::nothrow) HostObject[2];
  ASSERT_NE(objects, nullptr);
  EXPECT_EQ(objects[1].payload, 42);
  delete[] objects;
}

TEST_F(HeapTest, PlacementConstructionUsesTheGivenMemory) {
  void* memory = HostHeapOperators::operator new(sizeof(HostObject));
  auto* object = new (memory) HostObject;
  EXPECT_EQ(static_cast<void*>(object), memory);
  object->~HostObject();
  HostHeapOperators::operator delete(memory);
}

}  // namespace
