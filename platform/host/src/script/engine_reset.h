// The script engine's part of a host reset.
#pragma once

namespace engine {

// Drops the global table (the engine is no longer initialised) and restores the script flags.
void reset();

}  // namespace engine
