// RtlCaptureStackBackTrace from the unwinder. Inside a vectored handler the walk goes through the
// signal frame to the faulting frame, which is reported at ExceptionAddress, as on Windows.
#include <unwind.h>

#include <cstdint>

#include <windows.h>

#include "fault_signals.h"
#include "loaded_images.h"

namespace {

struct Capture {
  DWORD framesToSkip;
  DWORD framesToCapture;
  PVOID* frames;
  DWORD captured = 0;
  const win32::FaultInProgress* fault = win32::faultInProgress();
  bool nextIsFaultingFrame = false;
};

// Skips or records one frame; false once the capture is full.
bool take(Capture& capture, std::uintptr_t address) {
  if (capture.framesToSkip != 0) {
    --capture.framesToSkip;
  } else if (capture.captured != capture.framesToCapture) {
    capture.frames[capture.captured++] = reinterpret_cast<PVOID>(address);
  }
  return capture.captured != capture.framesToCapture;
}

_Unwind_Reason_Code collectFrame(_Unwind_Context* context, void* data) {
  auto& capture = *static_cast<Capture*>(data);
  std::uintptr_t address = _Unwind_GetIP(context);
  if (capture.nextIsFaultingFrame) {
    capture.nextIsFaultingFrame = false;
    address = capture.fault->exceptionAddress;
  }
  if (address == 0 || !take(capture, address)) {
    return _URC_END_OF_STACK;
  }
  if (capture.fault != nullptr && address == capture.fault->trampoline) {
    // The unwinder reads the code at an instruction it has no unwind information for: at a fault
    // outside every loaded image (a jump to 0x10, say) the walk ends with that frame.
    if (!win32::imageContaining(reinterpret_cast<const void*>(capture.fault->instruction))) {
      take(capture, capture.fault->exceptionAddress);
      return _URC_END_OF_STACK;
    }
    capture.nextIsFaultingFrame = true;
  }
  return _URC_NO_REASON;
}

} // namespace

extern "C" {

WIN32_LAYER_API WORD NTAPI RtlCaptureStackBackTrace(DWORD FramesToSkip, DWORD FramesToCapture, PVOID* BackTrace,
                                                    PDWORD BackTraceHash) {
  constexpr DWORD maximumFrames = 0xFFFF; // the count is returned as a WORD
  // The unwinder's first frame is this function's own.
  Capture capture{FramesToSkip + 1, FramesToCapture < maximumFrames ? FramesToCapture : maximumFrames, BackTrace};
  if (BackTrace != nullptr && capture.framesToCapture != 0) {
    _Unwind_Backtrace(collectFrame, &capture);
  }
  if (BackTraceHash != nullptr) {
    DWORD hash = 0; // Windows' hash: the sum of the captured addresses, truncated to 32 bits
    for (DWORD i = 0; i < capture.captured; ++i) {
      hash += static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(BackTrace[i]));
    }
    *BackTraceHash = hash;
  }
  return static_cast<WORD>(capture.captured);
}

} // extern "C"
