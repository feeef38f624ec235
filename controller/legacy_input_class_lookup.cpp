// "VelmoGetLegacyInputClass": the script engine's class object of the controller class.
#include "controller/legacy_input_class.h"
#include "controller/script_primitives.h"

Value* getLegacyInputClass(Value**, int) {
  Class_ID classId = legacyInputClassId;
  if (MAXClass* classObject = lookup_MAXClass(&classId, CTRL_MATRIX3_CLASS_ID, true)) return classObject;
  throw RuntimeError(L"Velmo legacy input MAXClass is not available");
}
