// "VelmoGetLegacyInputClass": the script engine's class object of the controller class.
#include "controller/legacy_input_class.h"
#include "controller/script_primitives.h"

Value* getLegacyInputClass(Value**, int) {
  Class_ID classId = legacyInputClassId;
  if (ScriptClass* classObject = lookup_ScriptClass(&classId, CTRL_MATRIX3_CLASS_ID, true)) return classObject;
  throw RuntimeError(L"Velmo legacy input ScriptClass is not available");
}
