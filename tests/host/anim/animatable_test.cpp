#include <gtest/gtest.h>
#include <hostsdk/animatable.h>

#include <memory>

namespace {

TEST(AnimatableHandles, AreHighSpacedApartAndFindTheirAnimatable) {
  auto first = std::make_unique<Animatable>();
  auto second = std::make_unique<Animatable>();
  AnimHandle a = Animatable::GetHandleByAnim(first.get());
  AnimHandle b = Animatable::GetHandleByAnim(second.get());
  EXPECT_GE(a, AnimHandle{0x40000000});
  EXPECT_GT(b > a ? b - a : a - b, AnimHandle{1});
  EXPECT_EQ(first.get(), Animatable::GetAnimByHandle(a));
  EXPECT_EQ(second.get(), Animatable::GetAnimByHandle(b));
  EXPECT_EQ(AnimHandle{0}, Animatable::GetHandleByAnim(nullptr));
  EXPECT_EQ(nullptr, Animatable::GetAnimByHandle(a + 1));
  EXPECT_EQ(nullptr, Animatable::GetAnimByHandle(0));
}

TEST(AnimatableHandles, OfADestroyedAnimatableFindNothingAndAreNotGivenAgain) {
  auto doomed = new Animatable;
  AnimHandle handle = Animatable::GetHandleByAnim(doomed);
  doomed->DeleteThis();
  EXPECT_EQ(nullptr, Animatable::GetAnimByHandle(handle));
  for (int i = 0; i < 64; ++i) {
    Animatable later;
    EXPECT_NE(handle, Animatable::GetHandleByAnim(&later));
    EXPECT_EQ(nullptr, Animatable::GetAnimByHandle(handle));
  }
}

TEST(AnimatableDefaults, IsAnimatedAsksTheSubAnimatables) {
  struct Keyed : Animatable {
    BOOL IsAnimated() override { return TRUE; }
  };
  struct Holder : Animatable {
    Animatable* sub = nullptr;
    int NumSubs() override { return 1; }
    Animatable* SubAnim(int i) override { return i == 0 ? sub : nullptr; }
  };
  Keyed keyed;
  Animatable still;
  Holder holder;
  EXPECT_FALSE(holder.IsAnimated());
  holder.sub = &still;
  EXPECT_FALSE(holder.IsAnimated());
  holder.sub = &keyed;
  EXPECT_TRUE(holder.IsAnimated());
  EXPECT_EQ(0, still.NumSubs());
  EXPECT_EQ(0, still.NumParamBlocks());
}

}  // namespace
