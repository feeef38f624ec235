// ntdll: capturing the calling thread's stack as return addresses.
#pragma once

#include "win32/types.h"

extern "C" {
WIN32_LAYER_API WORD NTAPI RtlCaptureStackBackTrace(DWORD FramesToSkip, DWORD FramesToCapture, PVOID* BackTrace,
                                                    PDWORD BackTraceHash);
}
