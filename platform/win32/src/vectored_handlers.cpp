// AddVectoredExceptionHandler/RemoveVectoredExceptionHandler. Writers (under a mutex) publish an
// immutable copy of the handler list; the dispatcher reads whichever copy is current. A replaced copy
// is freed once no dispatch is in progress, so a reader never sees freed memory.
#include "vectored_handlers.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

#include "fault_injection.h"
#include "fault_signals.h"
#include "win32_control.h"

namespace {

// One registration; its address is the handle, distinct for every call.
struct Registration {
  PVECTORED_EXCEPTION_HANDLER handler;
};

struct HandlerList {
  std::vector<PVECTORED_EXCEPTION_HANDLER> handlers; // in calling order
};

struct VectoredHandlers {
  std::mutex writerLock;
  std::vector<std::unique_ptr<Registration>> registrations; // in calling order
  std::unique_ptr<const HandlerList> current;
  std::vector<std::unique_ptr<const HandlerList>> retired;
  std::atomic<const HandlerList*> published{nullptr};
  std::atomic<unsigned> activeDispatches{0};

  // Publishes the list of the current registrations, leaving out `excluded`. Called with writerLock
  // held. Throws std::bad_alloc before it changes anything.
  void publish(const Registration* excluded = nullptr) {
    auto list = std::make_unique<HandlerList>();
    list->handlers.reserve(registrations.size());
    for (const std::unique_ptr<Registration>& registration : registrations) {
      if (registration.get() != excluded) {
        list->handlers.push_back(registration->handler);
      }
    }
    retired.reserve(retired.size() + 1);
    retired.push_back(std::move(current));
    current = list->handlers.empty() ? nullptr : std::move(list);
    published.store(current.get());
    // A dispatch that starts after the store sees the new list: if none is running now, no one can
    // still read a retired one. (Both sides use sequentially consistent operations.)
    if (activeDispatches.load() == 0) {
      retired.clear();
    }
  }
};

// Never destroyed: a fault on another thread during exit may still dispatch.
VectoredHandlers& vectoredHandlers() {
  static VectoredHandlers& instance = *new VectoredHandlers;
  return instance;
}

PVOID failRegistration(DWORD error) {
  SetLastError(error);
  return nullptr;
}

} // namespace

namespace win32 {

bool dispatchToVectoredHandlers(EXCEPTION_POINTERS& exception) noexcept {
  VectoredHandlers& state = vectoredHandlers();
  state.activeDispatches.fetch_add(1);
  const HandlerList* list = state.published.load();
  bool continued = false;
  if (list != nullptr) {
    continued = std::any_of(list->handlers.begin(), list->handlers.end(), [&](PVECTORED_EXCEPTION_HANDLER handler) {
      return handler(&exception) == EXCEPTION_CONTINUE_EXECUTION;
    });
  }
  state.activeDispatches.fetch_sub(1);
  return continued;
}

} // namespace win32

extern "C" {

WIN32_LAYER_API PVOID WINAPI AddVectoredExceptionHandler(ULONG First, PVECTORED_EXCEPTION_HANDLER Handler) {
  if (Handler == nullptr) {
    return failRegistration(ERROR_INVALID_PARAMETER);
  }
  if (win32::injectedFailure(win32ctl::Fault::AddHandler)) {
    return failRegistration(ERROR_NOT_ENOUGH_MEMORY);
  }
  win32::provideAlternateSignalStack();
  VectoredHandlers& state = vectoredHandlers();
  std::lock_guard lock(state.writerLock);
  Registration* registration = nullptr;
  try {
    state.registrations.reserve(state.registrations.size() + 1);
    const auto position = First != 0 ? state.registrations.begin() : state.registrations.end();
    registration = state.registrations.insert(position, std::make_unique<Registration>(Registration{Handler}))->get();
    state.publish();
  } catch (const std::bad_alloc&) {
    std::erase_if(state.registrations, [&](const std::unique_ptr<Registration>& r) { return r.get() == registration; });
    return failRegistration(ERROR_NOT_ENOUGH_MEMORY);
  }
  if (state.registrations.size() == 1) {
    win32::installFaultSignals();
  }
  return registration;
}

WIN32_LAYER_API ULONG WINAPI RemoveVectoredExceptionHandler(PVOID Handle) {
  VectoredHandlers& state = vectoredHandlers();
  std::lock_guard lock(state.writerLock);
  const auto found = std::find_if(state.registrations.begin(), state.registrations.end(),
                                  [&](const std::unique_ptr<Registration>& r) { return r.get() == Handle; });
  if (Handle == nullptr || found == state.registrations.end()) {
    return 0;
  }
  try {
    state.publish(found->get());
  } catch (const std::bad_alloc&) {
    return 0; // still registered, and still called
  }
  state.registrations.erase(found);
  if (state.registrations.empty()) {
    win32::restoreFaultSignals();
  }
  return 1;
}

} // extern "C"

namespace win32ctl {

WIN32_LAYER_API std::size_t vectoredHandlerCount() {
  VectoredHandlers& state = vectoredHandlers();
  std::lock_guard lock(state.writerLock);
  return state.registrations.size();
}

} // namespace win32ctl
