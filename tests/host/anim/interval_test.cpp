#include <gtest/gtest.h>
#include <hostsdk/interval.h>

namespace {

TEST(Intervals, ForeverNeverAndMembership) {
  EXPECT_TRUE(FOREVER.InInterval(TIME_NegInfinity));
  EXPECT_TRUE(FOREVER.InInterval(TIME_PosInfinity));
  EXPECT_TRUE(NEVER.Empty());
  EXPECT_FALSE(NEVER.InInterval(0));
  EXPECT_FALSE(NEVER.InInterval(TIME_NegInfinity));
  EXPECT_TRUE(Interval(10, 10).InInterval(10));
  EXPECT_FALSE(Interval(10, 20).InInterval(21));
  EXPECT_EQ(160, GetTicksPerFrame());
}

TEST(Intervals, IntersectionNarrowsAndDisjointOnesAreEmpty) {
  struct Case {
    Interval a;
    Interval b;
    Interval expected;
  } cases[] = {
      {FOREVER, Interval(0, 100), Interval(0, 100)},
      {Interval(0, 100), Interval(50, 200), Interval(50, 100)},
      {Interval(0, 10), Interval(20, 30), NEVER},
      {NEVER, FOREVER, NEVER},
  };
  for (const Case& c : cases) {
    Interval result = c.a;
    result &= c.b;
    EXPECT_TRUE(result == c.expected) << result.Start() << ".." << result.End();
  }
  EXPECT_FALSE(Interval(0, 10) == Interval(0, 11));
}

}  // namespace
