// GetTempPathW: the first of TMP, TEMP and TMPDIR that is set and not empty, else /tmp, always with
// a trailing separator.
#include <cstdlib>
#include <optional>
#include <string>

#include <windows.h>

#include "fault_injection.h"
#include "wide_text.h"

namespace {

std::string temporaryFolder() {
  for (const char* variable : {"TMP", "TEMP", "TMPDIR"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') {
      return value;
    }
  }
  return "/tmp";
}

} // namespace

extern "C" {

WIN32_LAYER_API DWORD WINAPI GetTempPathW(DWORD nBufferLength, LPWSTR lpBuffer) {
  std::optional<std::wstring> path = win32::fromUtf8(temporaryFolder());
  if (win32::injectedFailure(win32ctl::Fault::TempPath) || !path) {
    SetLastError(ERROR_NO_UNICODE_TRANSLATION); // the folder's name cannot be given as a wide string
    return 0;
  }
  if (path->back() != L'/') {
    path->push_back(L'/');
  }
  const auto length = static_cast<DWORD>(path->size());
  if (nBufferLength <= length || lpBuffer == nullptr) {
    if (lpBuffer != nullptr && nBufferLength != 0) {
      lpBuffer[0] = L'\0';
    }
    return length + 1; // the size needed, including the terminating NUL
  }
  path->copy(lpBuffer, length);
  lpBuffer[length] = L'\0';
  return length;
}

} // extern "C"
