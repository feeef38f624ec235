// The tracing collector of the script heap: mark from the roots, then free every value not reached.
#pragma once

#include <cstddef>
#include <cstdint>

#include <hostsdk/script/collectable.h>

namespace collector {

// A block for a new value; runs a collection first in stress mode. Throws std::bad_alloc.
void* allocate(std::size_t size);
// Frees a block from allocate (the value in it is already destroyed).
void release(void* block) noexcept;
// Called by Collectable's constructor: makes the object collectable if it lives in a block this thread
// allocated and no value has taken yet.
void adopt(Collectable* object);

// Marks an object reached and queues it to be traced (roots and gc_trace overrides use this).
void mark(Collectable* object);
// Marks an object reached without queueing it (Collectable::gc_trace).
void markReached(Collectable* object);

void collect();
void setStress(bool on);
bool stress();
std::size_t liveCount();

// Destroys every value on the heap, and restores the stress mode given by the environment.
void reset();

}  // namespace collector

// The collector's access to the mark of an object.
class CollectorAccess {
 public:
  static std::uint64_t& epoch(Collectable& object) { return object.gc_epoch_; }
};
