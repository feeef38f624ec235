// One value per thread, a pointer or a flag, in a TLS index of the module's own: allocated when the module
// is loaded, freed when it is unloaded (also when its load fails). Unlike a thread_local variable it needs
// no TLS support of the C run time (its TLS callbacks run on every thread of the host) and leaves no TLS
// index behind when the module is unloaded.
#pragma once

#include <windows.h>

#include <cstdint>
#include <type_traits>

template <class T>
class ThreadSlot {
  static_assert(std::is_pointer_v<T> || std::is_same_v<T, bool>);

 public:
  ThreadSlot() : index_(TlsAlloc()) {}
  ~ThreadSlot() {
    if (allocated()) TlsFree(index_);
  }
  ThreadSlot(const ThreadSlot&) = delete;
  ThreadSlot& operator=(const ThreadSlot&) = delete;

  // False when the process had no TLS index left: the module then refuses to load.
  bool allocated() const { return index_ != TLS_OUT_OF_INDEXES; }

  // The calling thread's value, null or false until the thread sets one. The thread's last error stays as
  // it was (a successful TlsGetValue clears it).
  T get() const {
    const DWORD lastError = GetLastError();
    void* const value = TlsGetValue(index_);
    SetLastError(lastError);
    if constexpr (std::is_same_v<T, bool>)
      return value != nullptr;
    else
      return static_cast<T>(value);
  }
  // False when the thread's slot could not be stored (Windows allocates it on a thread's first use of an
  // index above 63).
  bool set(T value) const {
    if constexpr (std::is_same_v<T, bool>)
      return TlsSetValue(index_, value ? reinterpret_cast<void*>(std::uintptr_t{1}) : nullptr) != FALSE;
    else
      return TlsSetValue(index_, value) != FALSE;
  }

 private:
  DWORD index_;
};
