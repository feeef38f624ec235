// The controller class as the host lists and makes it: its descriptor, the block "main" and a fresh
// controller's structure and values.
#include <hostctl/host_control.h>
#include <hostsdk/hostsdk.h>

#include <algorithm>

#include "controller_testing.h"

namespace {

using ControllerClassTest = ControllerTest;

ClassDesc2& descriptorOf(hostctl::PluginModule& module) { return *static_cast<ClassDesc2*>(module.classDesc(0)); }

TEST_F(ControllerClassTest, TheBlockMainIsDeclaredOnTheDescriptorAfterIt) {
  ClassDesc2& desc = descriptorOf(*module);
  ASSERT_EQ(1, desc.NumParamBlockDescs());
  ParamBlockDesc2& main = *desc.GetParamBlockDesc(0);
  EXPECT_EQ(&main, desc.GetParamBlockDescByID(0));
  EXPECT_EQ(0, main.ID);
  EXPECT_EQ(WStr(L"main"), main.int_name);
  EXPECT_EQ(0, main.local_name);
  EXPECT_EQ(&desc, main.cd);
  EXPECT_EQ(2, main.flags);
  EXPECT_EQ(0, main.ref_no);

  struct Declared {
    ParamID id;
    const MCHAR* name;
    ParamType2 type;
  };
  const Declared declared[] = {{0, L"cachedTM", 20},  {1, L"displayOffset", 20}, {2, L"guideFraction", 0},
                               {3, L"spineBlend", 0}, {4, L"slot", 1},           {5, L"ownerToken", 8},
                               {6, L"ownerRoot", 17}};
  ASSERT_EQ(7, main.Count());
  for (size_t index = 0; index < main.paramdefs.size(); ++index) {
    const ParamDef& def = main.paramdefs[index];
    EXPECT_EQ(declared[index].id, def.ID);
    EXPECT_EQ(WStr(declared[index].name), def.int_name);
    EXPECT_EQ(declared[index].type, def.type);
    EXPECT_EQ(0, def.flags);
    EXPECT_EQ(0, def.local_name);
  }

  const std::vector<std::wstring> journal = hostctl::staticObjectJournal();
  const auto classDesc = std::find(journal.begin(), journal.end(), L"ClassDesc2");
  ASSERT_NE(journal.end(), classDesc);
  EXPECT_EQ(L"ParamBlockDesc2 main", *std::next(classDesc));
}

TEST_F(ControllerClassTest, AFreshControllerCarriesTheDefaultsAndIdentityMatrices) {
  for (BOOL loading : {FALSE, TRUE}) {
    Control* controller = own(static_cast<Control*>(descriptorOf(*module).Create(loading)));
    IParamBlock2& main = block(*controller);
    Interval valid = FOREVER;
    float guideFraction = 0.0f;
    float spineBlend = -5.0f;
    int slot = 0;
    const MCHAR* ownerToken = nullptr;
    INode* ownerRoot = nullptr;
    EXPECT_TRUE(main.GetValue(2, 0, guideFraction, valid));
    EXPECT_TRUE(main.GetValue(3, 0, spineBlend, valid));
    EXPECT_TRUE(main.GetValue(4, 0, slot, valid));
    EXPECT_TRUE(main.GetValue(5, 0, ownerToken, valid));
    EXPECT_TRUE(main.GetValue(6, 0, ownerRoot, valid));
    EXPECT_FLOAT_EQ(-1.0f, guideFraction);
    EXPECT_FLOAT_EQ(0.0f, spineBlend);
    EXPECT_EQ(1, slot);
    EXPECT_STREQ(L"", ownerToken);
    EXPECT_EQ(nullptr, ownerRoot);
    EXPECT_TRUE(matrix(*controller, L"cachedTM").IsIdentity());
    EXPECT_TRUE(matrix(*controller, L"displayOffset").IsIdentity());
  }
}

TEST_F(ControllerClassTest, TheControllerAnswersWithTheDescriptorsIdentityAndOneBlock) {
  ClassDesc2& desc = descriptorOf(*module);
  Control* controller = newController();
  EXPECT_EQ(desc.ClassID(), controller->ClassID());
  EXPECT_EQ(desc.SuperClassID(), controller->SuperClassID());
  WStr name;
  controller->GetClassName(name, false);
  EXPECT_EQ(WStr(L"Velmo Legacy Input"), name);
  controller->GetClassName(name, true);
  EXPECT_EQ(WStr(L"Velmo Legacy Input"), name);

  IParamBlock2* main = &block(*controller);
  EXPECT_EQ(1, controller->NumRefs());
  EXPECT_EQ(main, controller->GetReference(0));
  EXPECT_EQ(nullptr, controller->GetReference(1));
  EXPECT_EQ(1, controller->NumSubs());
  EXPECT_EQ(main, controller->SubAnim(0));
  EXPECT_EQ(nullptr, controller->SubAnim(1));
  for (int index : {0, 1, -1, 7}) EXPECT_EQ(WStr(L"Input Parameters"), controller->SubAnimName(index)) << index;
  EXPECT_EQ(1, controller->NumParamBlocks());
  EXPECT_EQ(nullptr, controller->GetParamBlock(1));
  EXPECT_EQ(main, controller->GetParamBlockByID(0));
  for (short id : {1, -1, 7}) EXPECT_EQ(nullptr, controller->GetParamBlockByID(id)) << id;
  EXPECT_TRUE(controller->IsLeaf());
  EXPECT_FALSE(controller->IsKeyable());
  EXPECT_FALSE(controller->IsAnimated());
}

TEST_F(ControllerClassTest, TheDescriptorMakesNoControllerWhenTheHeapHasNoRoom) {
  hostctl::failNextAllocations(1);
  EXPECT_EQ(nullptr, descriptorOf(*module).Create(FALSE));
  hostctl::failNextAllocations(0);
}

}  // namespace
