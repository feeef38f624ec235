// swprintf_s/vswprintf_s: bounded wide formatting with msvcrt.dll's failure path, and the
// invalid-parameter handler that it never calls.
#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cwchar>

#include <windows.h>

namespace {

std::atomic<_invalid_parameter_handler> programHandler{nullptr};

int fail(int error) {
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
    return fail(EINVAL);
  }
  buf[0] = L'\0';
  if (format == nullptr) {
    return fail(EINVAL);
  }
  // vswprintf fails, instead of truncating, when the output and its NUL do not fit in n characters.
  const int written = std::vswprintf(buf, n, format, args);
  if (written < 0) {
    buf[0] = L'\0';
    return fail(ERANGE);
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
