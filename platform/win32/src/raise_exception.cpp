// RaiseException: a software exception dispatched to the vectored handlers like a fault.
#include <ucontext.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <windows.h>

#include "cpu_context.h"
#include "vectored_handlers.h"

namespace {

[[noreturn]] void unhandled(const EXCEPTION_RECORD& record) {
  std::fprintf(stderr, "Unhandled exception 0x%08X at %p\n", static_cast<unsigned>(record.ExceptionCode),
               record.ExceptionAddress);
  std::abort();
}

} // namespace

extern "C" {

// As Windows' RaiseException does, the exception is raised from inside RaiseException: its address,
// and the CONTEXT handlers see, are RaiseException's own. Continuing returns to the caller.
WIN32_LAYER_API void WINAPI RaiseException(DWORD dwExceptionCode, DWORD dwExceptionFlags, DWORD nNumberOfArguments,
                                           const ULONG_PTR* lpArguments) {
  ucontext_t machine{};
  getcontext(&machine);
  CONTEXT cpu{};
  win32::captureContext(machine, cpu);
  EXCEPTION_RECORD record{};
  record.ExceptionCode = dwExceptionCode;
  record.ExceptionFlags = dwExceptionFlags & EXCEPTION_NONCONTINUABLE;
  record.ExceptionAddress = reinterpret_cast<PVOID>(cpu.Rip);
  if (lpArguments != nullptr) {
    record.NumberParameters = std::min<DWORD>(nNumberOfArguments, EXCEPTION_MAXIMUM_PARAMETERS);
    std::copy_n(lpArguments, record.NumberParameters, record.ExceptionInformation);
  }
  EXCEPTION_POINTERS pointers{&record, &cpu};
  if (!win32::dispatchToVectoredHandlers(pointers)) {
    unhandled(record);
  }
  if ((record.ExceptionFlags & EXCEPTION_NONCONTINUABLE) != 0) {
    // Windows refuses to continue a noncontinuable exception: the refusal ends the process here.
    EXCEPTION_RECORD refusal{};
    refusal.ExceptionCode = STATUS_NONCONTINUABLE_EXCEPTION;
    refusal.ExceptionAddress = record.ExceptionAddress;
    unhandled(refusal);
  }
}

} // extern "C"
