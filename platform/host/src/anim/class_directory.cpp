#include "hostctl/class_directory.h"

#include <hostsdk/class_directory.h>
#include <hostsdk/control.h>

#include <algorithm>
#include <new>
#include <vector>

#include "anim/class_directory_state.h"
#include "anim/prs_control.h"

namespace {

struct BuiltInClass {
  SClass_ID superID;
  Class_ID classID;
  void* (*create)();
};

const BuiltInClass builtInClasses[] = {
    {CTRL_MATRIX3_CLASS_ID, Class_ID(PRS_CONTROL_CLASS_ID, 0),
     []() -> void* { return static_cast<Control*>(new animcore::PrsControl); }},
};

// Never destroyed: registrations held by static objects of other modules may end after this
// module's static destructors.
std::vector<ClassDesc*>& pluginClasses() {
  static auto* classes = new std::vector<ClassDesc*>;
  return *classes;
}

int failuresPending = 0;

const BuiltInClass* findBuiltIn(SClass_ID superID, Class_ID classID) {
  for (const BuiltInClass& builtIn : builtInClasses) {
    if (builtIn.superID == superID && builtIn.classID == classID) return &builtIn;
  }
  return nullptr;
}

}  // namespace

void* CreateInstance(SClass_ID superID, Class_ID classID) {
  if (failuresPending > 0) {
    --failuresPending;
    return nullptr;
  }
  try {
    if (const BuiltInClass* builtIn = findBuiltIn(superID, classID)) return builtIn->create();
    if (ClassDesc* desc = animcore::findPluginClass(superID, classID)) return desc->Create(FALSE);
  } catch (const std::bad_alloc&) {
    // An instance the heap cannot hold is an instance not made.
  }
  return nullptr;
}

namespace animcore {

void cancelCreateInstanceFailures() { failuresPending = 0; }

ClassDesc* findPluginClass(SClass_ID superID, Class_ID classID) {
  std::vector<ClassDesc*>& classes = pluginClasses();
  auto found = std::find_if(classes.begin(), classes.end(), [&](ClassDesc* desc) {
    return desc->SuperClassID() == superID && desc->ClassID() == classID;
  });
  return found == classes.end() ? nullptr : *found;
}

}  // namespace animcore

namespace hostctl {

bool registerClassDesc(ClassDesc* desc) {
  if (!desc) return false;
  SClass_ID superID = desc->SuperClassID();
  Class_ID classID = desc->ClassID();
  if (findBuiltIn(superID, classID) || animcore::findPluginClass(superID, classID)) return false;
  pluginClasses().push_back(desc);
  return true;
}

void unregisterClassDesc(ClassDesc* desc) { std::erase(pluginClasses(), desc); }

ClassDescRegistration::ClassDescRegistration(ClassDesc* desc) : desc_(desc), registered_(registerClassDesc(desc)) {}

ClassDescRegistration::~ClassDescRegistration() {
  if (registered_) unregisterClassDesc(desc_);
}

void failNextCreateInstance(int count) { failuresPending = count > 0 ? count : 0; }

}  // namespace hostctl
