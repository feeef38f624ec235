// The script engine's one lock: the collector's heap, the thread-state registry, the global table and the
// primitives are changed under it. It is recursive because value destructors and getters run under it
// and may call back into the engine.
#pragma once

#include <mutex>

std::recursive_mutex& engineLock();
