#include "thread_states.h"

#include <hostsdk/script/value.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "collector.h"
#include "engine_lock.h"

DWORD thread_locals_index = TlsAlloc();

namespace {

// Never destroyed: threads may end while the process exits.
std::vector<std::unique_ptr<HostScript_TLS>>& registry() {
  static auto* const states = new std::vector<std::unique_ptr<HostScript_TLS>>;
  return *states;
}

// Drops the thread's state when the thread ends, so that the collector scans no state of a thread that
// is gone. It is created after the thread's first TlsSetValue, so it is destroyed before the TLS cells.
class ThreadStateOwner {
 public:
  ThreadStateOwner() = default;
  ThreadStateOwner(const ThreadStateOwner&) = delete;
  ThreadStateOwner& operator=(const ThreadStateOwner&) = delete;
  ~ThreadStateOwner() {
    if (!state) return;
    TlsSetValue(thread_locals_index, nullptr);
    std::lock_guard hold(engineLock());
    auto& states = registry();
    states.erase(std::remove_if(states.begin(), states.end(), [this](const auto& s) { return s.get() == state; }),
                 states.end());
  }

  HostScript_TLS* state = nullptr;
};

thread_local ThreadStateOwner owner;

void markFrameChain(const ValueLocalsFrame* frame) {
  for (; frame; frame = frame->previous) {
    for (int slot = 0; slot < frame->count; ++slot) collector::mark(frame->slots[slot]);
  }
}

}  // namespace

namespace threadstates {

HostScript_TLS& current() {
  if (auto* state = static_cast<HostScript_TLS*>(TlsGetValue(thread_locals_index))) return *state;
  std::lock_guard hold(engineLock());
  auto& states = registry();
  states.reserve(states.size() + 1);
  auto created = std::make_unique<HostScript_TLS>();
  if (!TlsSetValue(thread_locals_index, created.get())) {
    throw std::runtime_error("the script engine has no thread-local storage slot");
  }
  owner.state = created.get();
  states.push_back(std::move(created));
  return *owner.state;
}

void markRoots() {
  for (const auto& state : registry()) {
    markFrameChain(state->current_locals_frame);
    for (Value* value :
         {state->current_result, state->current_frame_value, state->current_plugin, state->current_struct,
          state->current_container, state->current_controller, state->current_prop, state->source_file}) {
      collector::mark(value);
    }
  }
}

void reset() {
  std::lock_guard hold(engineLock());
  for (const auto& state : registry()) *state = HostScript_TLS{};
}

}  // namespace threadstates

void init_thread_locals() { threadstates::current(); }
