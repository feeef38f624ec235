// Block descriptors: the declaration list, registration with the class descriptor, and the blocks that
// MakeAutoParamBlocks gives an owner.
#include <hostctl/host_control.h>
#include <hostctl/references.h>
#include <hostsdk/hostsdk.h>

#include <optional>
#include <stdexcept>

#include "anim_testing.h"
#include "block_owner.h"

namespace {

TEST(ParamBlockDescriptors, ReadTheDeclarationListInOrder) {
  OwnerDesc owner;
  SettingsDesc settings(&owner);
  EXPECT_EQ(settingsBlockId, settings.ID);
  EXPECT_EQ(WStr(L"settings"), settings.int_name);
  EXPECT_EQ(0, settings.local_name);
  EXPECT_EQ(&owner, settings.cd);
  EXPECT_EQ(P_AUTO_CONSTRUCT, settings.flags);
  EXPECT_EQ(0, settings.ref_no);

  struct Expected {
    ParamID id;
    const MCHAR* name;
    ParamType2 type;
  };
  const Expected expected[] = {{weightParam, L"weight", TYPE_FLOAT},
                               {countParam, L"count", TYPE_INT},
                               {labelParam, L"label", TYPE_STRING},
                               {placementParam, L"placement", TYPE_MATRIX3},
                               {targetParam, L"target", TYPE_INODE}};
  ASSERT_EQ(5, settings.Count());
  for (int index = 0; index < settings.Count(); ++index) {
    const ParamDef& def = settings.paramdefs[static_cast<size_t>(index)];
    EXPECT_EQ(expected[index].id, def.ID);
    EXPECT_EQ(WStr(expected[index].name), def.int_name);
    EXPECT_EQ(expected[index].type, def.type);
    EXPECT_EQ(0, def.flags);
    EXPECT_EQ(index, settings.IDtoIndex(def.ID));
    EXPECT_EQ(&def, settings.GetParamDef(def.ID));
  }
  EXPECT_FLOAT_EQ(2.5f, settings.GetParamDef(weightParam)->defaultFloat);
  EXPECT_EQ(3, settings.GetParamDef(countParam)->defaultInt);
  EXPECT_EQ(WStr(L"none"), settings.GetParamDef(labelParam)->defaultString);
  EXPECT_EQ(-1, settings.IDtoIndex(99));
  EXPECT_EQ(nullptr, settings.GetParamDef(99));
}

TEST(ParamBlockDescriptors, RegisterWithTheirClassDescriptorInTheJournalsOrder) {
  hostctl::resetHost();
  OwnerDesc owner;
  EXPECT_EQ(0, owner.NumParamBlockDescs());
  {
    SettingsDesc settings(&owner);
    EXPECT_EQ(1, owner.NumParamBlockDescs());
    EXPECT_EQ(&settings, owner.GetParamBlockDesc(0));
    EXPECT_EQ(nullptr, owner.GetParamBlockDesc(1));
    EXPECT_EQ(&settings, owner.GetParamBlockDescByID(settingsBlockId));
    EXPECT_EQ(nullptr, owner.GetParamBlockDescByID(0));
    EXPECT_EQ((std::vector<std::wstring>{L"ClassDesc2", L"ParamBlockDesc2 settings"}), hostctl::staticObjectJournal());
  }
  EXPECT_EQ(0, owner.NumParamBlockDescs());
  hostctl::resetHost();
}

// An index past the descriptors still registered finds none, also where a destroyed one used to be.
TEST(ParamBlockDescriptors, BeyondTheRegisteredOnesAreNone) {
  OwnerDesc owner;
  SettingsDesc settings(&owner);
  std::optional<ParamBlockDesc2> manual(std::in_place, 3, L"manual", 0, &owner, 0, 1, L"f", TYPE_FLOAT, 0, 0,
                                        p_end, p_end);
  ASSERT_EQ(2, owner.NumParamBlockDescs());
  EXPECT_EQ(&*manual, owner.GetParamBlockDesc(1));
  manual.reset();
  ASSERT_EQ(1, owner.NumParamBlockDescs());
  EXPECT_EQ(&settings, owner.GetParamBlockDesc(0));
  EXPECT_EQ(nullptr, owner.GetParamBlockDesc(1));
  EXPECT_EQ(nullptr, owner.GetParamBlockDesc(-1));
}

TEST(ParamBlockDescriptors, OutliveTheirClassDescriptorWithoutIt) {
  std::optional<OwnerDesc> owner(std::in_place);
  SettingsDesc settings(&*owner);
  owner.reset();
  EXPECT_EQ(nullptr, settings.cd);
}

TEST(ParamBlockDescriptors, RefuseDeclarationsTheyCannotHold) {
  EXPECT_THROW(ParamBlockDesc2(1, L"bad", 0, nullptr, 0, 1, L"flag", TYPE_BOOL, 0, 0, p_end, p_end),
               std::invalid_argument);
  EXPECT_THROW(ParamBlockDesc2(1, L"bad", 0, nullptr, 0, 1, L"tm", TYPE_MATRIX3, 0, 0, p_default, 1, p_end, p_end),
               std::invalid_argument);
  EXPECT_THROW(ParamBlockDesc2(1, L"bad", 0, nullptr, 0, 1, L"f", TYPE_FLOAT, 0, 0, 12345, p_end, p_end),
               std::invalid_argument);
}

TEST(ParamBlockDescriptors, WithoutAutoConstructNeitherReadAReferenceIndexNorMakeBlocks) {
  OwnerDesc owner;
  ParamBlockDesc2 manual(3, L"manual", 0, &owner, 0, 1, L"f", TYPE_FLOAT, 0, 0, p_end, p_end);
  EXPECT_EQ(-1, manual.ref_no);
  ASSERT_EQ(1, manual.Count());
  BlockOwner made(owner, 1);
  EXPECT_EQ(nullptr, made.GetReference(0));
}

class AutoBlocks : public AnimTest {
 protected:
  OwnerDesc owner;
  SettingsDesc settings{&owner};
};

TEST_F(AutoBlocks, AreInstalledAsTheDeclaredReferenceWithTheirDefaults) {
  BlockOwner made(owner, 1);
  IParamBlock2* block = made.block();
  ASSERT_NE(nullptr, block);
  EXPECT_EQ(settingsBlockId, block->ID());
  EXPECT_EQ(&settings, block->GetDesc());

  Interval valid = FOREVER;
  float weight = 0.0f;
  int count = 0;
  const MCHAR* label = nullptr;
  Matrix3 placement(0);
  INode* target = reinterpret_cast<INode*>(&made);
  EXPECT_TRUE(block->GetValue(weightParam, 0, weight, valid));
  EXPECT_TRUE(block->GetValue(countParam, 0, count, valid));
  EXPECT_TRUE(block->GetValue(labelParam, 0, label, valid));
  EXPECT_TRUE(block->GetValue(placementParam, 0, placement, valid));
  EXPECT_TRUE(block->GetValue(targetParam, 0, target, valid));
  EXPECT_FLOAT_EQ(2.5f, weight);
  EXPECT_EQ(3, count);
  EXPECT_STREQ(L"none", label);
  EXPECT_TRUE(placement.IsIdentity());
  EXPECT_EQ(nullptr, target);
}

TEST_F(AutoBlocks, ThatTheOwnerCannotTakeAreNotInstalled) {
  const std::size_t alive = hostctl::liveAnimatableCount();
  BlockOwner noReferences(owner, 0);
  EXPECT_EQ(nullptr, noReferences.GetReference(0));
  EXPECT_EQ(alive + 1, hostctl::liveAnimatableCount()) << "the refused block is deleted again";
}

}  // namespace
