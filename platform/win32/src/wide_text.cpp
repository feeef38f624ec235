#include "wide_text.h"

namespace win32 {
namespace {

bool isScalarValue(char32_t c) {
  return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
}

// Decodes one UTF-8 sequence at `text[position]`, advancing `position`; nullopt if it is malformed
// (truncated, overlong, a surrogate or out of range).
std::optional<char32_t> decodeUtf8(std::string_view text, std::size_t& position) {
  const auto lead = static_cast<unsigned char>(text[position++]);
  if (lead < 0x80) {
    return lead;
  }
  struct Sequence {
    unsigned char leadMask;
    unsigned char leadPattern;
    std::size_t trailing;
    char32_t minimum;
  };
  static constexpr Sequence sequences[] = {{0xE0, 0xC0, 1, 0x80}, {0xF0, 0xE0, 2, 0x800}, {0xF8, 0xF0, 3, 0x10000}};
  const Sequence* sequence = nullptr;
  for (const Sequence& candidate : sequences) {
    if ((lead & candidate.leadMask) == candidate.leadPattern) {
      sequence = &candidate;
    }
  }
  if (sequence == nullptr) {
    return std::nullopt;
  }
  char32_t value = lead & static_cast<unsigned char>(~sequence->leadMask);
  std::size_t trailing = sequence->trailing;
  for (; trailing != 0; --trailing) {
    if (position == text.size() || (static_cast<unsigned char>(text[position]) & 0xC0) != 0x80) {
      return std::nullopt;
    }
    value = (value << 6) | (static_cast<unsigned char>(text[position++]) & 0x3F);
  }
  if (value < sequence->minimum || !isScalarValue(value)) {
    return std::nullopt;
  }
  return value;
}

} // namespace

std::size_t encodeUtf8(wchar_t character, char out[4]) {
  const auto c = static_cast<char32_t>(character);
  if (!isScalarValue(c)) {
    return 0;
  }
  if (c < 0x80) {
    out[0] = static_cast<char>(c);
    return 1;
  }
  if (c < 0x800) {
    out[0] = static_cast<char>(0xC0 | (c >> 6));
    out[1] = static_cast<char>(0x80 | (c & 0x3F));
    return 2;
  }
  if (c < 0x10000) {
    out[0] = static_cast<char>(0xE0 | (c >> 12));
    out[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (c & 0x3F));
    return 3;
  }
  out[0] = static_cast<char>(0xF0 | (c >> 18));
  out[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
  out[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
  out[3] = static_cast<char>(0x80 | (c & 0x3F));
  return 4;
}

std::optional<std::string> toUtf8(std::wstring_view text) {
  std::string result;
  result.reserve(text.size());
  for (const wchar_t character : text) {
    char bytes[4];
    const std::size_t length = encodeUtf8(character, bytes);
    if (length == 0) {
      return std::nullopt;
    }
    result.append(bytes, length);
  }
  return result;
}

std::optional<std::wstring> fromUtf8(std::string_view text) {
  std::wstring result;
  result.reserve(text.size());
  for (std::size_t position = 0; position < text.size();) {
    const std::optional<char32_t> character = decodeUtf8(text, position);
    if (!character) {
      return std::nullopt;
    }
    result.push_back(static_cast<wchar_t>(*character));
  }
  return result;
}

} // namespace win32
