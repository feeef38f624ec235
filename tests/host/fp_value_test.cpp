// FPValue: loading by type code, and the ownership of its string.
#include <gtest/gtest.h>

#include <hostsdk/hostsdk.h>
#include <hostctl/heap_faults.h>

#include <stdexcept>
#include <utility>
#include <vector>

namespace {

HWND windowHandle(INT_PTR number) { return reinterpret_cast<HWND>(number); }

TEST(FPValueTest, LoadsEachTypeCode) {
  FPValue value;
  EXPECT_EQ(value.type, TYPE_VOID);

  value.Load(TYPE_INT, -7);
  EXPECT_EQ(value.type, TYPE_INT);
  EXPECT_EQ(value.i, -7);
  value.Load(TYPE_BOOL, 1);
  EXPECT_EQ(value.type, TYPE_BOOL);
  EXPECT_EQ(value.i, 1);
  value.Load(TYPE_FLOAT, 2.5f);
  EXPECT_EQ(value.type, TYPE_FLOAT);
  EXPECT_EQ(value.f, 2.5f);
  value.Load(TYPE_HWND, windowHandle(0x7FFF12345678));
  EXPECT_EQ(value.type, TYPE_HWND);
  EXPECT_EQ(value.hwnd, windowHandle(0x7FFF12345678));
  value.Load(TYPE_VALUE, static_cast<Value*>(&undefined));
  EXPECT_EQ(value.type, TYPE_VALUE);
  EXPECT_EQ(value.v, &undefined);
  value.Load(TYPE_STRING, L"text");
  EXPECT_EQ(value.type, TYPE_STRING);
  EXPECT_STREQ(value.s, L"text");
  value.Load(TYPE_VOID);
  EXPECT_EQ(value.type, TYPE_VOID);
}

TEST(FPValueTest, AnIntLoadedAfterAPointerLeavesNoOldBytes) {
  FPValue value;
  value.Load(TYPE_HWND, windowHandle(-1));
  value.Load(TYPE_INT, 5);
  EXPECT_EQ(value.intptr, 5);
}

TEST(FPValueTest, AStringIsItsOwnCopy) {
  MCHAR source[] = L"token";
  FPValue value;
  value.Load(TYPE_STRING, source);
  source[0] = L'X';
  EXPECT_NE(value.s, source);
  EXPECT_STREQ(value.s, L"token");
}

TEST(FPValueTest, ANullStringLoadsAsEmpty) {
  FPValue value;
  value.Load(TYPE_STRING, static_cast<const MCHAR*>(nullptr));
  ASSERT_NE(value.s, nullptr);
  EXPECT_STREQ(value.s, L"");
}

TEST(FPValueTest, CopiesCopyTheStringAndMovesTakeIt) {
  FPValue original;
  original.Load(TYPE_STRING, L"handles");

  FPValue copy(original);
  EXPECT_NE(copy.s, original.s);
  EXPECT_STREQ(copy.s, L"handles");

  FPValue assigned;
  assigned.Load(TYPE_STRING, L"replaced");
  assigned = original;
  EXPECT_NE(assigned.s, original.s);
  EXPECT_STREQ(assigned.s, L"handles");

  original.Load(TYPE_INT, 3);  // frees the original's text; the copies keep theirs
  EXPECT_STREQ(copy.s, L"handles");
  EXPECT_STREQ(assigned.s, L"handles");

  const MCHAR* text = copy.s;
  FPValue moved(std::move(copy));
  EXPECT_EQ(moved.s, text);
  EXPECT_EQ(copy.type, TYPE_VOID);  // NOLINT(bugprone-use-after-move): moving leaves it empty

  std::vector<FPValue> list(3, assigned);
  list.push_back(moved);
  for (const FPValue& element : list) EXPECT_STREQ(element.s, L"handles");
}

TEST(FPValueTest, AnUnknownTypeCodeThrowsAndChangesNothing) {
  FPValue value;
  value.Load(TYPE_STRING, L"kept");
  EXPECT_THROW(value.Load(12345, 1), std::invalid_argument);
  EXPECT_EQ(value.type, TYPE_STRING);
  EXPECT_STREQ(value.s, L"kept");
}

TEST(FPValueTest, AStringThatCannotBeCopiedLeavesTheValueAsItWas) {
  FPValue value;
  value.Load(TYPE_INT, 9);
  hostctl::failNextAllocations(1);
  EXPECT_THROW(value.Load(TYPE_STRING, L"lost"), std::bad_alloc);
  EXPECT_EQ(value.type, TYPE_INT);
  EXPECT_EQ(value.i, 9);
}

}  // namespace
