// The core interface's part of a host reset.
#pragma once

namespace coreinterface {

// The macro recorder back, enabled, with no calls recorded.
void reset();

}  // namespace coreinterface
