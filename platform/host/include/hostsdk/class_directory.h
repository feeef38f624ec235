// The host's directory of classes: its own built-in classes and those of the loaded plug-in modules.
#pragma once

#include "hostsdk/class_desc.h"

// A new instance of the class, or null when the directory has no such class or the class fails to
// make one. The host's position/rotation/scale controller is (CTRL_MATRIX3_CLASS_ID,
// Class_ID(PRS_CONTROL_CLASS_ID, 0)); a plug-in class is made by its descriptor's Create(FALSE).
HOSTSDK_API void* CreateInstance(SClass_ID superID, Class_ID classID);
