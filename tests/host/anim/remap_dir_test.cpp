#include <hostsdk/remap_dir.h>

#include <memory>

#include "anim_testing.h"

namespace {

struct RemapDirDeleter {
  void operator()(RemapDir* remap) const { remap->DeleteThis(); }
};
using OwnedRemapDir = std::unique_ptr<RemapDir, RemapDirDeleter>;

TEST(RemapDirectory, ClonesASharedTargetOnce) {
  int deaths = 0;
  auto* shared = new CountedTarget(&deaths);
  CountedTarget left(&deaths);
  CountedTarget right(&deaths);
  left.ReplaceReference(0, shared);
  right.ReplaceReference(0, shared);

  OwnedRemapDir remap(NewRemapDir());
  RefTargetHandle leftClone = remap->CloneRef(&left);
  RefTargetHandle rightClone = remap->CloneRef(&right);
  ASSERT_NE(nullptr, leftClone);
  ASSERT_NE(nullptr, rightClone);
  RefTargetHandle sharedClone = leftClone->GetReference(0);
  EXPECT_NE(shared, sharedClone);
  EXPECT_EQ(sharedClone, rightClone->GetReference(0));
  EXPECT_EQ(leftClone, remap->CloneRef(&left));  // BaseClone recorded it
  EXPECT_EQ(sharedClone, remap->FindMapping(shared));

  leftClone->DeleteThis();
  EXPECT_EQ(1, deaths);  // the shared clone is still held by the other clone
  rightClone->DeleteThis();
  EXPECT_EQ(3, deaths);
}

TEST(RemapDirectory, GivesNullForNullAndForTargetsThatCannotBeCloned) {
  struct Uncloneable : ReferenceTarget {};
  Uncloneable target;
  OwnedRemapDir remap(NewRemapDir());
  EXPECT_EQ(nullptr, remap->CloneRef(nullptr));
  EXPECT_EQ(nullptr, remap->CloneRef(&target));
  EXPECT_EQ(nullptr, remap->FindMapping(&target));
}

}  // namespace
