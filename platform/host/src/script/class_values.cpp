#include <hostsdk/script/class_values.h>

#include <map>
#include <utility>

#include "anim/class_directory_state.h"

ValueMetaClass ScriptClass_class(L"ScriptClass");

ScriptClass::ScriptClass(const MCHAR* name, Class_ID classId, SClass_ID superClassId)
    : name_(name ? name : L""), classId_(classId), superClassId_(superClassId) {}

std::wstring ScriptClass::to_display_string() { return name_; }

namespace {

using ClassKey = std::pair<std::pair<ULONG, ULONG>, SClass_ID>;

// Map nodes hold the class objects in place: never on the collector's heap, never moved.
std::map<ClassKey, ScriptClass>& classObjects() {
  static auto* const objects = new std::map<ClassKey, ScriptClass>;
  return *objects;
}

}  // namespace

ScriptClass* lookup_ScriptClass(Class_ID* classId, SClass_ID superClassId, bool make) {
  if (!classId) return nullptr;
  ClassDesc* desc = animcore::findPluginClass(superClassId, *classId);
  if (!desc) return nullptr;
  const ClassKey key{{classId->PartA(), classId->PartB()}, superClassId};
  auto& objects = classObjects();
  const auto found = objects.find(key);
  if (found != objects.end()) return &found->second;
  if (!make) return nullptr;
  return &objects.try_emplace(key, desc->ClassName(), *classId, superClassId).first->second;
}
