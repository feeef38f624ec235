#include "engine_lock.h"

std::recursive_mutex& engineLock() {
  // Never destroyed: static objects of modules call into the engine while the process exits.
  static auto* const lock = new std::recursive_mutex;
  return *lock;
}
