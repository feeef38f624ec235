// The host's wide string: never null, compared by code units, copies that own their text.
#include <gtest/gtest.h>

#include <hostsdk/wstr.h>
#include <hostctl/heap_faults.h>

#include <new>
#include <utility>

namespace {

TEST(WStrTest, ComparesByCodeUnitsWithNullAsEmpty) {
  struct Case {
    const MCHAR* left;
    const MCHAR* right;
    bool equal;
  };
  const Case cases[] = {
      {L"abc", L"abc", true},   {L"abc", L"abd", false}, {L"abc", L"ab", false},   {L"ab", L"abc", false},
      {L"abc", L"ABC", false},  {L"", L"", true},        {nullptr, L"", true},     {L"", nullptr, true},
      {nullptr, nullptr, true}, {nullptr, L"a", false},  {L"\u00e9", L"e", false},
  };
  for (const Case& c : cases) {
    const WStr left(c.left);
    EXPECT_EQ(left == c.right, c.equal) << (c.left ? c.left : L"(null)") << " vs " << (c.right ? c.right : L"(null)");
    EXPECT_EQ(left == WStr(c.right), c.equal);
    EXPECT_EQ(left != c.right, !c.equal);
  }
}

TEST(WStrTest, NullAndDefaultAreEmptyButNeverNull) {
  for (const WStr& empty : {WStr(), WStr(nullptr), WStr(L"")}) {
    ASSERT_NE(empty.data(), nullptr);
    EXPECT_STREQ(empty.data(), L"");
    EXPECT_EQ(empty.Length(), 0u);
    EXPECT_TRUE(empty.isNull());
  }
  WStr text(L"abc");
  text = nullptr;
  EXPECT_TRUE(text.isNull());
  EXPECT_STREQ(text.data(), L"");
}

TEST(WStrTest, CopiesOwnTheirText) {
  MCHAR source[] = L"pick";
  WStr original(source);
  source[0] = L'X';
  EXPECT_STREQ(original.data(), L"pick");

  WStr copy(original);
  EXPECT_NE(copy.data(), original.data());
  original = L"other";
  EXPECT_STREQ(copy.data(), L"pick");

  WStr assigned;
  assigned = copy;
  copy = L"";
  EXPECT_STREQ(assigned.data(), L"pick");
  EXPECT_EQ(assigned.Length(), 4u);
}

TEST(WStrTest, MovingLeavesTheSourceEmpty) {
  WStr source(L"token");
  WStr moved(std::move(source));
  EXPECT_STREQ(moved.data(), L"token");
  EXPECT_TRUE(source.isNull());  // NOLINT(bugprone-use-after-move): moving leaves it empty
  WStr target(L"old");
  target = std::move(moved);
  EXPECT_STREQ(target.data(), L"token");
  EXPECT_STREQ(moved.data(), L"");  // NOLINT(bugprone-use-after-move)
}

TEST(WStrTest, AssigningItsOwnTextOrPartOfItIsSafe) {
  WStr text(L"handles");
  text = text.data();
  EXPECT_STREQ(text.data(), L"handles");
  text = text.data() + 4;
  EXPECT_STREQ(text.data(), L"les");
  const WStr& same = text;
  text = same;
  EXPECT_STREQ(text.data(), L"les");
}

TEST(WStrTest, ResizeTruncatesOrPadsWithNul) {
  WStr text(L"abcdef");
  text.Resize(2);
  EXPECT_STREQ(text.data(), L"ab");
  EXPECT_EQ(text.Length(), 2u);
  EXPECT_TRUE(text == L"ab");
  text.Resize(0);
  EXPECT_TRUE(text.isNull());
  EXPECT_STREQ(text.data(), L"");
  text = L"xy";
  text.Resize(4);
  EXPECT_EQ(text.Length(), 4u);
  EXPECT_STREQ(text.data(), L"xy");
  EXPECT_EQ(text.data()[3], L'\0');
}

TEST(WStrTest, AFailedAllocationLeavesTheStringAsItWas) {
  WStr text(L"kept");
  hostctl::failNextAllocations(1);
  EXPECT_THROW(text = L"replacement", std::bad_alloc);
  EXPECT_STREQ(text.data(), L"kept");
  text = L"replacement";
  EXPECT_STREQ(text.data(), L"replacement");
}

}  // namespace
