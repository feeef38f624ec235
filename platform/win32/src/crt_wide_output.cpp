// The wide output functions for the plug-in and everything else linked with the layer: the layer's
// link interface renames their calls of fwprintf, vfwprintf, fputws and fputwc to these (ld --wrap).
// A CRT text stream gets the Microsoft CRT's encoding and newline translation; any other stream
// goes to glibc's function unchanged.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <memory>
#include <optional>
#include <string_view>

#include <windows.h>

#include "crt_text_stream.h"

namespace {

struct FreeMemory {
  void operator()(wchar_t* text) const { std::free(text); }
};

// Formats into memory; -1 if the format fails.
int formatWide(const wchar_t* format, va_list args, std::unique_ptr<wchar_t, FreeMemory>& text, std::size_t& length) {
  wchar_t* buffer = nullptr;
  FILE* memory = open_wmemstream(&buffer, &length);
  if (memory == nullptr) {
    return -1;
  }
  const int formatted = std::vfwprintf(memory, format, args);
  std::fclose(memory);
  text.reset(buffer);
  return formatted;
}

} // namespace

extern "C" {

WIN32_LAYER_API int __wrap_vfwprintf(FILE* stream, const wchar_t* format, va_list args) {
  const std::optional<win32::WideEncoding> encoding = win32::textStreamEncoding(stream);
  if (!encoding) {
    return std::vfwprintf(stream, format, args);
  }
  std::unique_ptr<wchar_t, FreeMemory> text;
  std::size_t length = 0;
  if (formatWide(format, args, text, length) < 0) {
    return -1;
  }
  return win32::writeWideText(stream, *encoding, std::wstring_view(text.get(), length));
}

WIN32_LAYER_API int __wrap_fwprintf(FILE* stream, const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  const int written = __wrap_vfwprintf(stream, format, args);
  va_end(args);
  return written;
}

WIN32_LAYER_API int __wrap_fputws(const wchar_t* text, FILE* stream) {
  const std::optional<win32::WideEncoding> encoding = win32::textStreamEncoding(stream);
  if (!encoding) {
    return std::fputws(text, stream);
  }
  return win32::writeWideText(stream, *encoding, text) < 0 ? -1 : 0;
}

WIN32_LAYER_API wint_t __wrap_fputwc(wchar_t character, FILE* stream) {
  const std::optional<win32::WideEncoding> encoding = win32::textStreamEncoding(stream);
  if (!encoding) {
    return std::fputwc(character, stream);
  }
  return win32::writeWideText(stream, *encoding, std::wstring_view(&character, 1)) == 1 ? static_cast<wint_t>(character)
                                                                                        : WEOF;
}

} // extern "C"
