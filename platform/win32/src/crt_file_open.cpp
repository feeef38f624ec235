// _wfopen_s: Microsoft CRT open modes on POSIX descriptors.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include <windows.h>

#include "crt_text_stream.h"
#include "fault_injection.h"
#include "wide_text.h"

namespace {

struct OpenMode {
  wchar_t access; // 'r', 'w' or 'a'
  bool update;    // '+'
  bool binary;    // 'b'
  bool utf8;      // ", ccs=UTF-8"
};

void skipSpaces(std::wstring_view& text) {
  while (!text.empty() && text.front() == L' ') {
    text.remove_prefix(1);
  }
}

bool consume(std::wstring_view& text, std::wstring_view expected, bool ignoreCase) {
  if (text.size() < expected.size() ||
      (ignoreCase ? _wcsnicmp(text.data(), expected.data(), expected.size()) != 0 : !text.starts_with(expected))) {
    return false;
  }
  text.remove_prefix(expected.size());
  return true;
}

// The CRT's grammar: an access letter, flags, then optionally ", ccs=ENCODING" with spaces allowed
// around the comma and the '='. "ccs" is matched exactly, the encoding name in any case.
std::optional<OpenMode> parseMode(std::wstring_view text) {
  skipSpaces(text);
  if (text.empty() || (text.front() != L'r' && text.front() != L'w' && text.front() != L'a')) {
    return std::nullopt;
  }
  OpenMode mode{text.front(), false, false, false};
  bool textFlag = false;
  for (text.remove_prefix(1); !text.empty() && text.front() != L','; text.remove_prefix(1)) {
    bool* flag = nullptr;
    switch (text.front()) {
    case L' ':
      continue;
    case L'+':
      flag = &mode.update;
      break;
    case L'b':
      flag = &mode.binary;
      break;
    case L't':
      flag = &textFlag;
      break;
    default:
      return std::nullopt;
    }
    if (*flag) {
      return std::nullopt; // given twice
    }
    *flag = true;
  }
  if (mode.binary && textFlag) {
    return std::nullopt;
  }
  if (consume(text, L",", false)) {
    skipSpaces(text);
    if (!consume(text, L"ccs", false)) {
      return std::nullopt;
    }
    skipSpaces(text);
    if (!consume(text, L"=", false)) {
      return std::nullopt;
    }
    skipSpaces(text);
    if (!consume(text, L"UTF-8", true)) {
      return std::nullopt; // UTF-16LE and UNICODE are not supported
    }
    mode.utf8 = true;
    skipSpaces(text);
  }
  if (!text.empty()) {
    return std::nullopt;
  }
  // Supported: binary modes, and text modes that only read or only write (reading with ccs= is not).
  if ((mode.update && !mode.binary) || (mode.utf8 && (mode.binary || mode.access == L'r'))) {
    return std::nullopt;
  }
  return mode;
}

int openFlags(const OpenMode& mode) {
  int flags = O_CLOEXEC;
  switch (mode.access) {
  case L'r':
    flags |= mode.update ? O_RDWR : O_RDONLY;
    break;
  case L'w':
    flags |= (mode.update ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC;
    break;
  default:
    // Appending as UTF-8 reads the file's byte order mark first, as the CRT does.
    flags |= (mode.update || mode.utf8 ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND;
    break;
  }
  return flags;
}

const char* binaryStdioMode(const OpenMode& mode) {
  switch (mode.access) {
  case L'r':
    return mode.update ? "r+" : "r";
  case L'w':
    return mode.update ? "w+" : "w";
  default:
    return mode.update ? "a+" : "a";
  }
}

// A new or empty file gets the UTF-8 byte order mark; an existing UTF-16 one (which would need
// UTF-16 output) is refused rather than mixed with UTF-8.
int prepareUtf8File(int fd) {
  struct stat status {};
  if (fstat(fd, &status) != 0) {
    return errno;
  }
  if (status.st_size == 0) {
    static constexpr char byteOrderMark[] = {'\xEF', '\xBB', '\xBF'};
    return write(fd, byteOrderMark, sizeof byteOrderMark) == sizeof byteOrderMark ? 0 : EIO;
  }
  unsigned char start[2] = {};
  const bool utf16 = pread(fd, start, sizeof start, 0) == sizeof start &&
                     ((start[0] == 0xFF && start[1] == 0xFE) || (start[0] == 0xFE && start[1] == 0xFF));
  return utf16 ? EINVAL : 0;
}

errno_t fail(FILE** stream, errno_t error) {
  if (stream != nullptr) {
    *stream = nullptr;
  }
  errno = error;
  return error;
}

} // namespace

extern "C" {

WIN32_LAYER_API errno_t _wfopen_s(FILE** stream, const wchar_t* filename, const wchar_t* mode) {
  if (stream == nullptr || filename == nullptr || mode == nullptr) {
    return fail(stream, EINVAL);
  }
  const std::optional<OpenMode> parsed = parseMode(mode);
  const std::optional<std::string> path = win32::toUtf8(filename);
  if (!parsed || !path) {
    return fail(stream, EINVAL);
  }
  if (win32::injectedFailure(win32ctl::Fault::FileOpen)) {
    return fail(stream, EACCES);
  }
  const int fd = open(path->c_str(), openFlags(*parsed), 0666);
  if (fd < 0) {
    return fail(stream, errno);
  }
  if (const int error = parsed->utf8 ? prepareUtf8File(fd) : 0; error != 0) {
    close(fd);
    return fail(stream, error);
  }
  FILE* opened = nullptr;
  if (parsed->binary) {
    opened = fdopen(fd, binaryStdioMode(*parsed));
    if (opened == nullptr) {
      const int error = errno;
      close(fd);
      return fail(stream, error);
    }
  } else {
    const auto encoding = parsed->utf8 ? win32::WideEncoding::Utf8 : win32::WideEncoding::CLocale;
    opened = win32::openTextStream(fd, parsed->access != L'r', encoding);
    if (opened == nullptr) {
      return fail(stream, errno);
    }
  }
  *stream = opened;
  return 0;
}

} // extern "C"
