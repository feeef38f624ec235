// Process and thread ids: the kernel's pid and tid, which are stable and non-zero.
#include <unistd.h>

#include <windows.h>

extern "C" {

WIN32_LAYER_API DWORD WINAPI GetCurrentProcessId() {
  return static_cast<DWORD>(getpid());
}

WIN32_LAYER_API DWORD WINAPI GetCurrentThreadId() {
  static thread_local const DWORD threadId = static_cast<DWORD>(gettid());
  return threadId;
}

} // extern "C"
