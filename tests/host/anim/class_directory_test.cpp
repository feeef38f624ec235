#include "hostctl/class_directory.h"

#include <hostsdk/class_directory.h>
#include <hostsdk/control.h>

#include "anim_testing.h"
#include "hostctl/heap_faults.h"

namespace {

// A plug-in class: a plain reference target with class ids of its own.
class PluginThing : public ReferenceTarget {
 public:
  static constexpr SClass_ID superId = 0x9008;
  static constexpr Class_ID classId{0x1234, 0x5678};
  SClass_ID SuperClassID() override { return superId; }
  Class_ID ClassID() override { return classId; }
};

class PluginThingDesc : public ClassDesc2 {
 public:
  int IsPublic() override { return 1; }
  void* Create(BOOL loading) override {
    lastLoading = loading;
    ++created;
    return static_cast<ReferenceTarget*>(new PluginThing);
  }
  const MCHAR* ClassName() override { return L"Plugin Thing"; }
  const MCHAR* NonLocalizedClassName() override { return L"Plugin Thing"; }
  SClass_ID SuperClassID() override { return PluginThing::superId; }
  Class_ID ClassID() override { return PluginThing::classId; }
  const MCHAR* Category() override { return L""; }

  int created = 0;
  BOOL lastLoading = TRUE;
};

void deleteInstance(void* instance) { static_cast<Animatable*>(instance)->DeleteThis(); }

using ClassDirectory = AnimTest;

TEST_F(ClassDirectory, MakesTheBuiltInTransformControllerAndNothingForUnknownClasses) {
  void* made = CreateInstance(CTRL_MATRIX3_CLASS_ID, Class_ID(PRS_CONTROL_CLASS_ID, 0));
  ASSERT_NE(nullptr, made);
  auto* controller = static_cast<Control*>(made);
  EXPECT_EQ(CTRL_MATRIX3_CLASS_ID, controller->SuperClassID());
  EXPECT_TRUE(controller->ClassID() == Class_ID(PRS_CONTROL_CLASS_ID, 0));
  controller->DeleteThis();

  EXPECT_EQ(nullptr, CreateInstance(CTRL_MATRIX3_CLASS_ID, Class_ID(PRS_CONTROL_CLASS_ID, 1)));
  EXPECT_EQ(nullptr, CreateInstance(0x9003, Class_ID(PRS_CONTROL_CLASS_ID, 0)));
}

TEST_F(ClassDirectory, MakesPluginClassesThroughTheirDescriptorsWhileRegistered) {
  PluginThingDesc desc;
  {
    hostctl::ClassDescRegistration registration(&desc);
    ASSERT_TRUE(registration.registered());
    void* made = CreateInstance(PluginThing::superId, PluginThing::classId);
    ASSERT_NE(nullptr, made);
    EXPECT_TRUE(static_cast<ReferenceTarget*>(made)->ClassID() == PluginThing::classId);
    EXPECT_EQ(1, desc.created);
    EXPECT_FALSE(desc.lastLoading);
    deleteInstance(made);

    PluginThingDesc twin;
    EXPECT_FALSE(hostctl::registerClassDesc(&twin));  // the ids are taken
  }
  EXPECT_EQ(nullptr, CreateInstance(PluginThing::superId, PluginThing::classId));
  EXPECT_FALSE(hostctl::registerClassDesc(nullptr));
}

TEST_F(ClassDirectory, ABuiltInClassCannotBeTakenOver) {
  struct Impostor : PluginThingDesc {
    SClass_ID SuperClassID() override { return CTRL_MATRIX3_CLASS_ID; }
    Class_ID ClassID() override { return Class_ID(PRS_CONTROL_CLASS_ID, 0); }
  } impostor;
  EXPECT_FALSE(hostctl::registerClassDesc(&impostor));
}

TEST_F(ClassDirectory, InjectedFailuresGiveNullForTheNextCalls) {
  PluginThingDesc desc;
  hostctl::ClassDescRegistration registration(&desc);
  hostctl::failNextCreateInstance(2);
  EXPECT_EQ(nullptr, CreateInstance(CTRL_MATRIX3_CLASS_ID, Class_ID(PRS_CONTROL_CLASS_ID, 0)));
  EXPECT_EQ(nullptr, CreateInstance(PluginThing::superId, PluginThing::classId));
  EXPECT_EQ(0, desc.created);
  void* made = CreateInstance(CTRL_MATRIX3_CLASS_ID, Class_ID(PRS_CONTROL_CLASS_ID, 0));
  EXPECT_NE(nullptr, made);
  deleteInstance(made);

  hostctl::failNextCreateInstance(3);
  hostctl::failNextCreateInstance(0);
  made = CreateInstance(CTRL_MATRIX3_CLASS_ID, Class_ID(PRS_CONTROL_CLASS_ID, 0));
  EXPECT_NE(nullptr, made);
  deleteInstance(made);
}

TEST_F(ClassDirectory, AnInstanceTheHeapCannotHoldIsNull) {
  hostctl::failNextAllocations(1);
  EXPECT_EQ(nullptr, CreateInstance(CTRL_MATRIX3_CLASS_ID, Class_ID(PRS_CONTROL_CLASS_ID, 0)));
  hostctl::failNextAllocations(0);
}

}  // namespace
