// The desktop: every table of the windowing layer behind one lock. The lock is never held while a
// window, hook or subclass procedure runs; code that calls one releases it around the call and looks
// its windows up again afterwards.
#pragma once

#include <atomic>
#include <mutex>

#include <windows.h>

#include "accelerator_table.h"
#include "gdi_object_table.h"
#include "hook_table.h"
#include "input_state.h"
#include "screen.h"
#include "subclass_table.h"
#include "thread_queue.h"
#include "window_class_table.h"
#include "window_tree.h"

namespace win32::user {

struct Desktop {
  Desktop();

  std::mutex mutex;
  ClassTable classes;
  WindowTree windows;
  QueueTable queues;
  HookTable hooks;
  SubclassTable subclasses;
  AcceleratorTable accelerators;
  GdiObjectTable gdi;
  InputState input;
  int screenDpi = defaultScreenDpi;
};

using DesktopLock = std::unique_lock<std::mutex>;

namespace detail {
extern std::atomic<Desktop*> madeDesktop;  // null until the desktop is made
Desktop& makeDesktop();
} // namespace detail

// Made on first use; afterwards, one load finds it.
inline Desktop& desktop() {
  Desktop* made = detail::madeDesktop.load(std::memory_order_acquire);
  return made != nullptr ? *made : detail::makeDesktop();
}

inline DesktopLock lockDesktop() {
  return DesktopLock(desktop().mutex);
}

// Releases the lock for its lifetime, to call out to a procedure.
class Unlocked {
 public:
  explicit Unlocked(DesktopLock& lock) : lock_(lock) { lock_.unlock(); }
  ~Unlocked() { lock_.lock(); }
  Unlocked(const Unlocked&) = delete;
  Unlocked& operator=(const Unlocked&) = delete;

 private:
  DesktopLock& lock_;
};

// The window, or null with ERROR_INVALID_WINDOW_HANDLE.
inline Window* findWindowOrFail(Desktop& desk, HWND handle) {
  Window* window = desk.windows.find(handle);
  if (window == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  }
  return window;
}
bool isOwnedByCallingThread(const Window& window);
// The id that windows of "another process" report: never a process id of this system.
DWORD otherProcessId();

// Discards what a thread leaves behind when it exits: its windows (without messages), its hooks and
// its queue.
void threadExited(DWORD threadId);

} // namespace win32::user
