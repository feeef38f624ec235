// Text-mode streams as the Microsoft CRT has them: "\n" goes to the file as "\r\n" and "\r\n" comes
// back as "\n". They are glibc FILEs (fopencookie) that stay byte-oriented: glibc cannot make a
// cookie stream wide-oriented, so the wide output functions reach them through crt_wide_output.cpp,
// which encodes the text the way the stream was opened.
#pragma once

#include <cstdio>
#include <optional>
#include <string_view>

namespace win32 {

enum class WideEncoding {
  Utf8,    // opened with ccs=UTF-8
  CLocale, // no ccs: the CRT's "C" locale, which writes U+0000..U+00FF as single bytes and fails above
};

// Wraps `fd` (taking ownership) in a text-mode stream for reading or for writing; nullptr with errno
// set if the stream cannot be made (the descriptor is closed then).
FILE* openTextStream(int fd, bool forWriting, WideEncoding encoding);

// The encoding of a text stream opened by openTextStream; nullopt for any other stream.
std::optional<WideEncoding> textStreamEncoding(FILE* stream);

// Writes wide text to a text stream in its encoding. Returns the number of characters written, or
// -1 (errno EILSEQ) if a character has no encoding, after writing the characters before it.
int writeWideText(FILE* stream, WideEncoding encoding, std::wstring_view text);

} // namespace win32
