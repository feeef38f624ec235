#include <hostsdk/script/collectable.h>

#include "collector.h"

Collectable::Collectable() { collector::adopt(this); }

Collectable::~Collectable() = default;

void* Collectable::operator new(std::size_t size) { return collector::allocate(size); }

void Collectable::operator delete(void* block) noexcept { collector::release(block); }

void Collectable::gc_trace() { collector::markReached(this); }

void Collectable::gc_mark(Collectable* referenced) { collector::mark(referenced); }
