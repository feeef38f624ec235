// The core-interface registry's part of a host reset.
#pragma once

namespace coreinterfaces {

// Forgets every registered interface.
void reset();

}  // namespace coreinterfaces
