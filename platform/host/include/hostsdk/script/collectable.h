// Objects of the script heap, reclaimed by the tracing collector.
#pragma once

#include <cstddef>
#include <cstdint>

#include "hostsdk/api.h"

// A value created with `new` lives on the collector's heap and is freed by the first collection that
// does not reach it from a root (the globals, every thread's value-locals frames and its evaluation
// context). Objects created any other way (static objects, the engine's singletons) are never freed by
// the collector. A collection may run at any allocation of a script value, so a value that native code
// holds across an allocation must sit in a value-locals slot; a constructor of a value must not allocate
// other script values. A value's destructor must not touch other script values: they may be gone.
class HOSTSDK_API Collectable {
 public:
  Collectable();
  Collectable(const Collectable&) = delete;
  Collectable& operator=(const Collectable&) = delete;
  virtual ~Collectable();

  static void* operator new(std::size_t size);
  static void operator delete(void* block) noexcept;

  // Marks this object reached; an override also passes every value it references to gc_mark.
  virtual void gc_trace();

 protected:
  // Marks a referenced object reached and has the collector trace it in turn; null is ignored.
  static void gc_mark(Collectable* referenced);

 private:
  friend class CollectorAccess;

  std::uint64_t gc_epoch_ = 0;  // the collection that last reached this object
};
