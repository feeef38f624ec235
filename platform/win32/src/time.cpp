// Sleep and GetTickCount on the monotonic clock.
#include <sched.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

#include <windows.h>

extern "C" {

WIN32_LAYER_API void WINAPI Sleep(DWORD dwMilliseconds) {
  if (dwMilliseconds == 0) {
    sched_yield(); // gives up the rest of the time slice, as Sleep(0) does
    return;
  }
  if (dwMilliseconds == INFINITE) {
    for (;;) {
      pause();
    }
  }
  timespec remaining{static_cast<time_t>(dwMilliseconds / 1000), static_cast<long>(dwMilliseconds % 1000) * 1000000L};
  while (nanosleep(&remaining, &remaining) == -1 && errno == EINTR) {
  }
}

WIN32_LAYER_API DWORD WINAPI GetTickCount() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const auto milliseconds =
      static_cast<ULONGLONG>(now.tv_sec) * 1000u + static_cast<ULONGLONG>(now.tv_nsec) / 1000000u;
  return static_cast<DWORD>(milliseconds); // wraps after 49.7 days, as on Windows
}

} // extern "C"
