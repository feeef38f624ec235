// GetLastError/SetLastError: one value per thread.
#include <windows.h>

namespace {
thread_local DWORD lastError = ERROR_SUCCESS;
}

extern "C" {

WIN32_LAYER_API DWORD WINAPI GetLastError() {
  return lastError;
}

WIN32_LAYER_API void WINAPI SetLastError(DWORD dwErrCode) {
  lastError = dwErrCode;
}

} // extern "C"
