#include "controller/input_desc.h"

#include <new>

#include "controller/legacy_input.h"
#include "controller/legacy_input_class.h"
#include "module/module_instance.h"

int InputDesc::IsPublic() { return 1; }

// A controller made for loading is built like a new one; the host then replaces its block by the one read.
void* InputDesc::Create(BOOL) { return static_cast<Control*>(new (std::nothrow) LegacyInput); }

const MCHAR* InputDesc::ClassName() { return legacyInputClassName; }

const MCHAR* InputDesc::NonLocalizedClassName() { return legacyInputClassName; }

SClass_ID InputDesc::SuperClassID() { return CTRL_MATRIX3_CLASS_ID; }

Class_ID InputDesc::ClassID() { return legacyInputClassId; }

const MCHAR* InputDesc::Category() { return L""; }

const MCHAR* InputDesc::InternalName() { return legacyInputInternalName; }

HINSTANCE InputDesc::HInstance() { return moduleInstance(); }
