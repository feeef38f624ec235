// A vectored exception handler registered for the lifetime of the object.
#pragma once

#include <windows.h>

class ScopedVectoredHandler {
public:
  ScopedVectoredHandler(ULONG first, PVECTORED_EXCEPTION_HANDLER handler)
      : handle_(AddVectoredExceptionHandler(first, handler)) {}
  ScopedVectoredHandler(const ScopedVectoredHandler&) = delete;
  ScopedVectoredHandler& operator=(const ScopedVectoredHandler&) = delete;
  ~ScopedVectoredHandler() {
    if (handle_ != nullptr) {
      RemoveVectoredExceptionHandler(handle_);
    }
  }
  PVOID handle() const { return handle_; }

private:
  PVOID handle_;
};
