#include "controller/input_desc.h"

#include "controller/legacy_input_class.h"
#include "module/module_instance.h"

int InputDesc::IsPublic() { return 1; }

// The controller class itself is not part of this build yet; the host gets no instance.
void* InputDesc::Create(BOOL) { return nullptr; }

const MCHAR* InputDesc::ClassName() { return legacyInputClassName; }

const MCHAR* InputDesc::NonLocalizedClassName() { return legacyInputClassName; }

SClass_ID InputDesc::SuperClassID() { return CTRL_MATRIX3_CLASS_ID; }

Class_ID InputDesc::ClassID() { return legacyInputClassId; }

const MCHAR* InputDesc::Category() { return L""; }

const MCHAR* InputDesc::InternalName() { return legacyInputInternalName; }

HINSTANCE InputDesc::HInstance() { return moduleInstance(); }
