// The script engine's class objects: one script value per registered class, which script uses to name
// the class (to create instances of it, to test what class a value has).
#pragma once

#include <string>

#include "hostsdk/class_desc.h"
#include "hostsdk/script/value.h"

extern HOSTSDK_API ValueMetaClass ScriptClass_class;

// A class object is made once per class and kept for the life of the process; it is no collectable
// heap value, so the collector never frees it.
class HOSTSDK_API ScriptClass : public Value {
 public:
  ScriptClass(const MCHAR* name, Class_ID classId, SClass_ID superClassId);

  ValueMetaClass* tag() const override { return &ScriptClass_class; }
  std::wstring to_display_string() override;

  const std::wstring& name() const { return name_; }
  Class_ID classId() const { return classId_; }
  SClass_ID superClassId() const { return superClassId_; }

 private:
  std::wstring name_;
  Class_ID classId_;
  SClass_ID superClassId_;
};

// The class object of the registered class with these ids; null when no such class is registered.
// With `make` false only a class object made earlier is returned; with `make` true it is made on first
// request.
HOSTSDK_API ScriptClass* lookup_ScriptClass(Class_ID* classId, SClass_ID superClassId, bool make = false);
