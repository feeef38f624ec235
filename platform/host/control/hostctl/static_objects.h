// The order in which a module's host objects were constructed.
#pragma once

#include <hostsdk/api.h>

#include <string>
#include <vector>

namespace hostctl {

// One line per construction since the last resetHost: "Primitive <name>" for a primitive, "ClassDesc2"
// for a class descriptor of that kind, "ParamBlockDesc2 <internal name>" for a block descriptor.
HOSTSDK_API std::vector<std::wstring> staticObjectJournal();

}  // namespace hostctl
