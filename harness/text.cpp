#include "text.h"

#include <cstdio>

namespace {

constexpr char32_t replacement = 0xFFFD;

// The code point that starts at text[at] and its length in bytes; 0 for a byte that does not start a
// valid UTF-8 sequence (overlong forms, values past U+10FFFF and, unless `surrogates`, encoded
// surrogates included).
std::size_t decodeUtf8(const std::string& text, std::size_t at, bool surrogates, char32_t& code) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) {
    code = lead;
    return 1;
  }
  const std::size_t length = lead >= 0xC2 && lead < 0xE0 ? 2 : lead >= 0xE0 && lead < 0xF0 ? 3 : lead >= 0xF0 && lead < 0xF5 ? 4 : 0;
  if (length == 0 || at + length > text.size()) return 0;
  code = lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[at + k]);
    if ((next & 0xC0) != 0x80) return 0;
    code = (code << 6) | (next & 0x3F);
  }
  const char32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
  if (code < least || code > 0x10FFFF || (!surrogates && code >= 0xD800 && code < 0xE000)) return 0;
  return length;
}

void appendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// Calls `each` with every code point of the text, U+FFFD for each byte that is not valid UTF-8.
template <class Each>
void forEachCode(const std::string& text, bool surrogates, Each each) {
  for (std::size_t at = 0; at < text.size();) {
    char32_t code = 0;
    const std::size_t length = decodeUtf8(text, at, surrogates, code);
    each(length ? code : replacement);
    at += length ? length : 1;
  }
}

// Controls, format characters that print as nothing (zero-width spaces and joiners, direction marks,
// the byte-order mark) and line and paragraph separators.
bool invisible(char32_t code) {
  return code < 0x20 || (code >= 0x7F && code < 0xA0) || code == 0xAD || (code >= 0x200B && code <= 0x200F) ||
         (code >= 0x2028 && code <= 0x202E) || (code >= 0x2060 && code <= 0x2064) || code == 0xFEFF;
}

void appendVisible(std::string& out, char32_t code) {
  switch (code) {
    case '\n': out += "\\n"; return;
    case '\t': out += "\\t"; return;
    case '\r': out += "\\r"; return;
    default: break;
  }
  if (!invisible(code)) return appendUtf8(out, code);
  char escape[16];
  std::snprintf(escape, sizeof escape, "\\u{%X}", static_cast<unsigned>(code));
  out += escape;
}

}  // namespace

std::string toUtf8(const wchar_t* text) {
  std::string out;
  for (; text && *text; ++text) {
    auto code = static_cast<char32_t>(*text);
    // Windows strings are UTF-16: a surrogate pair stands for one code point.
    if (code >= 0xD800 && code < 0xDC00 && text[1] >= 0xDC00 && text[1] < 0xE000) {
      code = 0x10000 + ((code - 0xD800) << 10) + (static_cast<char32_t>(*++text) - 0xDC00);
    } else if ((code >= 0xD800 && code < 0xE000) || code > 0x10FFFF) {
      code = replacement;
    }
    appendUtf8(out, code);
  }
  return out;
}

std::wstring fromUtf8(const std::string& text) {
  std::wstring out;
  forEachCode(text, true, [&](char32_t code) {
    if (sizeof(wchar_t) == 2 && code >= 0x10000) {
      out += static_cast<wchar_t>(0xD800 + ((code - 0x10000) >> 10));
      out += static_cast<wchar_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
    } else {
      out += static_cast<wchar_t>(code);
    }
  });
  return out;
}

std::string utf8Of(char32_t code) {
  std::string out;
  appendUtf8(out, code);
  return out;
}

std::string validUtf8(const std::string& text) {
  std::string out;
  forEachCode(text, false, [&](char32_t code) { appendUtf8(out, code); });
  return out;
}

std::string scenarioString(const std::string& text) {
  std::string out = "\"";
  forEachCode(text, false, [&](char32_t code) {
    if (code == '"' || code == '\\') out += '\\';
    appendVisible(out, code);
  });
  return out + "\"";
}

std::string visibleText(const std::string& text) {
  std::string out;
  forEachCode(text, false, [&](char32_t code) { appendVisible(out, code); });
  return out;
}

std::string messageText(const std::string& text) {
  std::string out;
  std::size_t wordLength = 0;  // code points of the word so far
  forEachCode(text, false, [&](char32_t code) {
    wordLength = code == ' ' ? 0 : wordLength + 1;
    if (wordLength < maxWordLength) return appendVisible(out, code);
    if (wordLength == maxWordLength) out += "...";
  });
  return out;
}

void appendSeparated(std::string& text, const char* separator, const std::string& part) {
  if (!text.empty()) text += separator;
  text += part;
}
