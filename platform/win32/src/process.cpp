// Process and thread ids: the kernel's pid and tid, which are stable and non-zero. Windows reads both
// from the thread's environment block without a system call, so both are read once here; the child of
// a fork reads its process id anew.
#include <pthread.h>
#include <unistd.h>

#include <atomic>

#include <windows.h>

namespace {

std::atomic<DWORD> processId{0};

void forgetProcessId() {
  processId.store(0, std::memory_order_relaxed);
}

[[maybe_unused]] const int forkHandlerRegistered = pthread_atfork(nullptr, nullptr, forgetProcessId);

} // namespace

extern "C" {

WIN32_LAYER_API DWORD WINAPI GetCurrentProcessId() {
  DWORD id = processId.load(std::memory_order_relaxed);
  if (id == 0) {
    id = static_cast<DWORD>(getpid());
    processId.store(id, std::memory_order_relaxed);
  }
  return id;
}

WIN32_LAYER_API DWORD WINAPI GetCurrentThreadId() {
  static thread_local const DWORD threadId = static_cast<DWORD>(gettid());
  return threadId;
}

} // extern "C"
