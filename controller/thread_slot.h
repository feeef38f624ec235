// One pointer per thread, in a TLS index of the module's own: allocated when the module is loaded, freed
// when it is unloaded (also when its load fails). Unlike a thread_local variable it gives the module's
// image no TLS directory, so the loader runs no TLS callbacks of the module on the host's threads and
// DisableThreadLibraryCalls takes effect.
#pragma once

#include <windows.h>

class ThreadSlot {
 public:
  ThreadSlot() : index_(TlsAlloc()) {}
  ~ThreadSlot() {
    if (allocated()) TlsFree(index_);
  }
  ThreadSlot(const ThreadSlot&) = delete;
  ThreadSlot& operator=(const ThreadSlot&) = delete;

  // False when the process had no TLS index left: the module then refuses to load.
  bool allocated() const { return index_ != TLS_OUT_OF_INDEXES; }

  // The calling thread's pointer, null until the thread sets one. The thread's last error stays as it
  // was (a successful TlsGetValue clears it).
  void* get() const {
    const DWORD lastError = GetLastError();
    void* const value = TlsGetValue(index_);
    SetLastError(lastError);
    return value;
  }
  // False when the thread's slot could not be stored (Windows allocates it on a thread's first use of an
  // index above 63).
  bool set(void* value) const { return TlsSetValue(index_, value) != FALSE; }

 private:
  DWORD index_;
};
