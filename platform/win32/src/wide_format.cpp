// swprintf_s/vswprintf_s: bounded wide formatting with the Microsoft CRT's failure results.
#include <cerrno>
#include <cstdarg>
#include <cwchar>

#include <windows.h>

extern "C" {

WIN32_LAYER_API int vswprintf_s(wchar_t* buf, size_t n, const wchar_t* format, va_list args) {
  if (buf == nullptr || n == 0) {
    errno = EINVAL;
    return -1;
  }
  buf[0] = L'\0';
  if (format == nullptr) {
    errno = EINVAL;
    return -1;
  }
  // vswprintf fails, instead of truncating, when the output and its NUL do not fit in n characters.
  const int written = std::vswprintf(buf, n, format, args);
  if (written < 0) {
    buf[0] = L'\0';
    errno = ERANGE;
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
