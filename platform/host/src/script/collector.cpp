#include "collector.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "engine_lock.h"
#include "global_table.h"
#include "host_heap.h"
#include "hostctl/collector_control.h"
#include "thread_states.h"

namespace {

// Every block of the heap starts with its header; the value follows it.
struct alignas(std::max_align_t) BlockHeader {
  BlockHeader* previous;
  BlockHeader* next;
  Collectable* object;  // null until the value's constructor adopts the block
  std::size_t size;
};

bool stressFromEnvironment() {
  const char* setting = std::getenv("VLXR_GC_STRESS");
  return setting && std::strcmp(setting, "1") == 0;
}

struct Heap {
  BlockHeader* blocks = nullptr;
  std::size_t adopted = 0;
  std::uint64_t epoch = 0;  // the current (or last) collection; objects reached by it carry it
  bool stress = stressFromEnvironment();
  bool collecting = false;
  std::vector<Collectable*> toTrace;
};

// Never destroyed: static values of modules are destroyed while the process exits.
Heap& heap() {
  static Heap* const instance = new Heap;
  return *instance;
}

// Blocks this thread allocated whose values are not constructed yet. A new-expression allocates before
// it evaluates its arguments, so another value may be allocated (and adopted) in between: the blocks
// form a stack, and adoption finds the block that holds the object.
thread_local std::vector<BlockHeader*> unadoptedBlocks;

BlockHeader* headerOf(void* block) { return static_cast<BlockHeader*>(block) - 1; }

bool holds(BlockHeader* header, const void* object) {
  const auto* start = reinterpret_cast<const char*>(header + 1);
  const auto* address = static_cast<const char*>(object);
  return address >= start && address < start + header->size;
}

void forgetUnadopted(BlockHeader* header) {
  const auto found = std::find(unadoptedBlocks.begin(), unadoptedBlocks.end(), header);
  if (found != unadoptedBlocks.end()) unadoptedBlocks.erase(found);
}

// Destroys the values; each one's operator delete unlinks and frees its block.
void destroyAll(const std::vector<Collectable*>& dead) {
  for (Collectable* object : dead) delete object;
}

std::vector<Collectable*> adoptedValues(Heap& state, bool onlyUnreached) {
  std::vector<Collectable*> values;
  for (BlockHeader* header = state.blocks; header; header = header->next) {
    if (header->object && (!onlyUnreached || CollectorAccess::epoch(*header->object) != state.epoch)) {
      values.push_back(header->object);
    }
  }
  return values;
}

class CollectingFlag {
 public:
  explicit CollectingFlag(Heap& state) : state_(state) { state_.collecting = true; }
  CollectingFlag(const CollectingFlag&) = delete;
  CollectingFlag& operator=(const CollectingFlag&) = delete;
  ~CollectingFlag() {
    state_.collecting = false;
    state_.toTrace.clear();
  }

 private:
  Heap& state_;
};

}  // namespace

namespace collector {

void* allocate(std::size_t size) {
  std::lock_guard hold(engineLock());
  Heap& state = heap();
  if (state.stress) collect();
  unadoptedBlocks.reserve(unadoptedBlocks.size() + 1);
  auto* header = static_cast<BlockHeader*>(hostheap::allocate(sizeof(BlockHeader) + size));
  *header = BlockHeader{nullptr, state.blocks, nullptr, size};
  if (state.blocks) state.blocks->previous = header;
  state.blocks = header;
  unadoptedBlocks.push_back(header);
  return header + 1;
}

void release(void* block) noexcept {
  if (!block) return;
  std::lock_guard hold(engineLock());
  Heap& state = heap();
  BlockHeader* header = headerOf(block);
  if (header->previous) {
    header->previous->next = header->next;
  } else {
    state.blocks = header->next;
  }
  if (header->next) header->next->previous = header->previous;
  if (header->object) {
    --state.adopted;
  } else {
    forgetUnadopted(header);
  }
  hostheap::release(header);
}

void adopt(Collectable* object) {
  for (auto block = unadoptedBlocks.rbegin(); block != unadoptedBlocks.rend(); ++block) {
    if (holds(*block, object)) {
      std::lock_guard hold(engineLock());
      (*block)->object = object;
      ++heap().adopted;
      unadoptedBlocks.erase(std::next(block).base());
      return;
    }
  }
}

void mark(Collectable* object) {
  Heap& state = heap();
  if (!object || CollectorAccess::epoch(*object) == state.epoch) return;
  CollectorAccess::epoch(*object) = state.epoch;
  state.toTrace.push_back(object);
}

void markReached(Collectable* object) { CollectorAccess::epoch(*object) = heap().epoch; }

// A collection started while one runs (a destructor or gc_trace that allocates) does nothing. Values are
// traced from a work list, not by recursion, so deep structures cannot overflow the stack.
void collect() {
  std::lock_guard hold(engineLock());
  Heap& state = heap();
  if (state.collecting) return;
  CollectingFlag running(state);
  ++state.epoch;
  GlobalTable::markEntries();
  threadstates::markRoots();
  while (!state.toTrace.empty()) {
    Collectable* object = state.toTrace.back();
    state.toTrace.pop_back();
    object->gc_trace();
  }
  destroyAll(adoptedValues(state, true));
}

void setStress(bool on) {
  std::lock_guard hold(engineLock());
  heap().stress = on;
}

bool stress() {
  std::lock_guard hold(engineLock());
  return heap().stress;
}

std::size_t liveCount() {
  std::lock_guard hold(engineLock());
  return heap().adopted;
}

void reset() {
  std::lock_guard hold(engineLock());
  Heap& state = heap();
  {
    CollectingFlag running(state);
    destroyAll(adoptedValues(state, false));
  }
  state.stress = stressFromEnvironment();
}

}  // namespace collector

namespace hostctl {

void collectGarbage() { collector::collect(); }
void setCollectorStress(bool on) { collector::setStress(on); }
bool collectorStress() { return collector::stress(); }
std::size_t liveValueCount() { return collector::liveCount(); }

}  // namespace hostctl
