#include "crt_text_stream.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <new>
#include <string>
#include <unordered_map>

#include "wide_text.h"

namespace win32 {
namespace {

struct TextFile {
  int fd;
  FILE* stream = nullptr;
  int heldByte = -1; // a byte read ahead after a '\r' that turned out not to start "\r\n"
};

struct OpenTextStreams {
  std::mutex lock;
  std::unordered_map<FILE*, WideEncoding> encodings;
};
OpenTextStreams& openTextStreams() {
  static OpenTextStreams& instance = *new OpenTextStreams;
  return instance;
}

bool writeAll(int fd, const char* data, std::size_t size) {
  while (size != 0) {
    const ssize_t written = write(fd, data, size);
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      return false;
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

ssize_t readSome(int fd, char* buffer, std::size_t size) {
  ssize_t got = 0;
  do {
    got = read(fd, buffer, size);
  } while (got < 0 && errno == EINTR);
  return got;
}

ssize_t writeTranslated(void* cookie, const char* data, std::size_t size) {
  const int fd = static_cast<TextFile*>(cookie)->fd;
  const char* const end = data + size;
  for (const char* line = data; line != end;) {
    const auto* newline = static_cast<const char*>(std::memchr(line, '\n', static_cast<std::size_t>(end - line)));
    const char* const stop = newline != nullptr ? newline : end;
    if (!writeAll(fd, line, static_cast<std::size_t>(stop - line)) ||
        (newline != nullptr && !writeAll(fd, "\r\n", 2))) {
      return 0; // the cookie protocol's error result
    }
    line = newline != nullptr ? newline + 1 : end;
  }
  return static_cast<ssize_t>(size);
}

ssize_t readTranslated(void* cookie, char* buffer, std::size_t size) {
  auto& file = *static_cast<TextFile*>(cookie);
  std::size_t filled = 0;
  if (file.heldByte >= 0) {
    buffer[filled++] = static_cast<char>(file.heldByte);
    file.heldByte = -1;
  }
  if (filled < size) {
    const ssize_t got = readSome(file.fd, buffer + filled, size - filled);
    if (got < 0 && filled == 0) {
      return -1;
    }
    filled += got > 0 ? static_cast<std::size_t>(got) : 0;
  }
  std::size_t kept = 0;
  for (std::size_t i = 0; i < filled; ++i) {
    if (buffer[i] == '\r') {
      if (i + 1 < filled && buffer[i + 1] == '\n') {
        continue; // the '\n' that follows is kept
      }
      char next = 0;
      if (i + 1 == filled && readSome(file.fd, &next, 1) == 1) {
        if (next == '\n') {
          buffer[kept++] = '\n';
          continue;
        }
        file.heldByte = static_cast<unsigned char>(next);
      }
    }
    buffer[kept++] = buffer[i];
  }
  return static_cast<ssize_t>(kept);
}

int closeTextFile(void* cookie) {
  auto* file = static_cast<TextFile*>(cookie);
  {
    OpenTextStreams& streams = openTextStreams();
    std::lock_guard lock(streams.lock);
    streams.encodings.erase(file->stream);
  }
  const int result = close(file->fd);
  delete file;
  return result;
}

} // namespace

FILE* openTextStream(int fd, bool forWriting, WideEncoding encoding) {
  auto* file = new (std::nothrow) TextFile{fd};
  cookie_io_functions_t functions{};
  functions.close = closeTextFile;
  if (forWriting) {
    functions.write = writeTranslated;
  } else {
    functions.read = readTranslated;
  }
  FILE* stream = file != nullptr ? fopencookie(file, forWriting ? "w" : "r", functions) : nullptr;
  if (stream == nullptr) {
    delete file;
    close(fd);
    errno = ENOMEM;
    return nullptr;
  }
  file->stream = stream;
  try {
    OpenTextStreams& streams = openTextStreams();
    std::lock_guard lock(streams.lock);
    streams.encodings.emplace(stream, encoding);
  } catch (const std::bad_alloc&) {
    std::fclose(stream);
    errno = ENOMEM;
    return nullptr;
  }
  return stream;
}

std::optional<WideEncoding> textStreamEncoding(FILE* stream) {
  OpenTextStreams& streams = openTextStreams();
  std::lock_guard lock(streams.lock);
  const auto found = streams.encodings.find(stream);
  return found != streams.encodings.end() ? std::optional(found->second) : std::nullopt;
}

int writeWideText(FILE* stream, WideEncoding encoding, std::wstring_view text) {
  std::string bytes;
  std::size_t encoded = 0;
  for (; encoded < text.size(); ++encoded) {
    char sequence[4];
    std::size_t length = 0;
    if (encoding == WideEncoding::Utf8) {
      length = encodeUtf8(text[encoded], sequence);
    } else if (static_cast<unsigned long>(text[encoded]) <= 0xFF) {
      sequence[0] = static_cast<char>(text[encoded]);
      length = 1;
    }
    if (length == 0) {
      break;
    }
    bytes.append(sequence, length);
  }
  if (std::fwrite(bytes.data(), 1, bytes.size(), stream) != bytes.size()) {
    return -1;
  }
  if (encoded != text.size()) {
    errno = EILSEQ;
    return -1;
  }
  return static_cast<int>(encoded);
}

} // namespace win32
