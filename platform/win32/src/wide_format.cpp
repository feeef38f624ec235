// swprintf_s/vswprintf_s: bounded wide formatting with the Microsoft CRT's failure path, and the
// invalid-parameter handler it calls.
#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cwchar>

#include <unistd.h>

#include <windows.h>

namespace {

// STATUS_INVALID_CRUNTIME_PARAMETER: the status a Windows process ends with through the default handler.
constexpr int invalidParameterStatus = static_cast<int>(0xC0000417);

std::atomic<_invalid_parameter_handler> programHandler{nullptr};

// Like the CRT's default handler this ends the process without unwinding, running no handler of the
// program's (no exit handlers, no signal or exception handlers).
[[noreturn]] void endProcess() {
  static const char report[] = "invalid parameter passed to a C runtime function\n";
  (void)!write(STDERR_FILENO, report, sizeof report - 1);
  _exit(invalidParameterStatus & 0xFF);
}

int rejectParameter(int error) {
  const _invalid_parameter_handler handler = programHandler.load();
  if (handler == nullptr) {
    endProcess();
  }
  handler(nullptr, nullptr, nullptr, 0, 0);
  errno = error;
  return -1;
}

} // namespace

extern "C" {

WIN32_LAYER_API _invalid_parameter_handler _set_invalid_parameter_handler(_invalid_parameter_handler handler) {
  return programHandler.exchange(handler);
}

WIN32_LAYER_API int vswprintf_s(wchar_t* buf, size_t n, const wchar_t* format, va_list args) {
  if (buf == nullptr || n == 0) {
    return rejectParameter(EINVAL);
  }
  buf[0] = L'\0';
  if (format == nullptr) {
    return rejectParameter(EINVAL);
  }
  // vswprintf fails, instead of truncating, when the output and its NUL do not fit in n characters.
  const int written = std::vswprintf(buf, n, format, args);
  if (written < 0) {
    buf[0] = L'\0';
    return rejectParameter(ERANGE);
  }
  return written;
}

WIN32_LAYER_API int swprintf_s(wchar_t* buf, size_t n, const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  const int written = vswprintf_s(buf, n, format, args);
  va_end(args);
  return written;
}

} // extern "C"
