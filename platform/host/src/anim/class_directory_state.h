// The class directory's state for the rest of the animation core: CreateInstance failures back to none
// pending (part of a scene reset), and the plug-in classes by identity (scene loading).
#pragma once

#include <hostsdk/class_desc.h>

namespace animcore {

void cancelCreateInstanceFailures();
// The descriptor of the plug-in class with these ids, or null.
ClassDesc* findPluginClass(SClass_ID superID, Class_ID classID);

}  // namespace animcore
