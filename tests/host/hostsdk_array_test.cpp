// HostSDK::Array: ordered elements and checked indexing.
#include <gtest/gtest.h>

#include <hostsdk/hostsdk_array.h>

#include <string>

namespace {

constexpr const MCHAR* outOfRangeText = L"Argument index out of bounds, passed into a HostSDK::Array::operator[]";

template <class Indexed>
void expectOutOfRange(Indexed& array, size_t index) {
  try {
    static_cast<void>(array[index]);
    ADD_FAILURE() << "index " << index << " of " << array.length() << " was read";
  } catch (const HostSDK::Util::OutOfRangeException& error) {
    EXPECT_STREQ(error.GetMessage(), outOfRangeText);
    EXPECT_STREQ(error.what(), "Argument index out of bounds, passed into a HostSDK::Array::operator[]");
  }
}

TEST(HostSdkArrayTest, KeepsElementsInOrder) {
  HostSDK::Array<int> array;
  for (int value : {5, 7, 9}) array.append(value);
  ASSERT_EQ(array.length(), 3u);
  EXPECT_EQ(array[0], 5);
  EXPECT_EQ(array[2], 9);
  array[1] = 8;
  EXPECT_EQ(array[1], 8);
  array.removeAll();
  EXPECT_EQ(array.length(), 0u);
}

TEST(HostSdkArrayTest, AnIndexAtOrPastTheEndThrowsWithTheHostText) {
  HostSDK::Array<int> array;
  expectOutOfRange(array, 0);
  array.append(1);
  array.append(2);
  for (size_t index : {size_t{2}, size_t{3}, static_cast<size_t>(-1)}) {
    expectOutOfRange(array, index);
    const HostSDK::Array<int>& constant = array;
    expectOutOfRange(constant, index);
  }
  array.removeAll();
  expectOutOfRange(array, 0);
}

TEST(HostSdkArrayTest, TheExceptionIsAnSdkException) {
  const HostSDK::Array<std::wstring> array;
  try {
    static_cast<void>(array[0]);
    ADD_FAILURE() << "an empty array was read";
  } catch (const HostSDK::Util::Exception& error) {
    EXPECT_STREQ(error.GetMessage(), outOfRangeText);
  }
}

}  // namespace
