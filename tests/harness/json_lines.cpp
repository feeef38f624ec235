#include "json_lines.h"

#include <cctype>
#include <stdexcept>

namespace {

class Reader {
 public:
  explicit Reader(const std::string& text) : text_(text) {}

  std::map<std::string, std::string> object() {
    std::map<std::string, std::string> members;
    expect('{');
    if (peek() == '}') {
      ++at_;
      return members;
    }
    do {
      const std::string name = string();
      expect(':');
      members[name] = value();
    } while (take(','));
    expect('}');
    return members;
  }

  void end() {
    skipBlanks();
    if (at_ != text_.size()) fail();
  }

 private:
  [[noreturn]] void fail() { throw std::invalid_argument("not JSON"); }

  void skipBlanks() {
    while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
  }
  char peek() {
    skipBlanks();
    return at_ < text_.size() ? text_[at_] : '\0';
  }
  bool take(char c) {
    if (peek() != c) return false;
    ++at_;
    return true;
  }
  void expect(char c) {
    if (!take(c)) fail();
  }

  std::string string() {
    expect('"');
    std::string text;
    while (true) {
      if (at_ >= text_.size()) fail();
      const char c = text_[at_++];
      if (c == '"') return text;
      if (static_cast<unsigned char>(c) < 0x20) fail();
      if (c != '\\') {
        text += c;
        continue;
      }
      if (at_ >= text_.size()) fail();
      const char escape = text_[at_++];
      switch (escape) {
        case '"': case '\\': case '/': text += escape; break;
        case 'n': text += '\n'; break;
        case 't': text += '\t'; break;
        case 'r': text += '\r'; break;
        case 'b': text += '\b'; break;
        case 'f': text += '\f'; break;
        case 'u': {
          if (at_ + 4 > text_.size()) fail();
          const unsigned code = static_cast<unsigned>(std::stoul(text_.substr(at_, 4), nullptr, 16));
          if (code >= 0x80) fail();  // the harness escapes only control characters
          text += static_cast<char>(code);
          at_ += 4;
          break;
        }
        default: fail();
      }
    }
  }

  // Skips digits; false when there were none.
  bool digits() {
    const size_t start = at_;
    while (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) ++at_;
    return at_ > start;
  }

  std::string value() {
    const char c = peek();
    if (c == '"') return string();
    const size_t start = at_;
    if (c == '{') {
      object();
    } else if (c == '[') {
      ++at_;
      if (!take(']')) {
        do value();
        while (take(','));
        expect(']');
      }
    } else if (c == '-' || std::isdigit(static_cast<unsigned char>(c))) {
      if (text_[at_] == '-') ++at_;
      if (at_ >= text_.size() || !std::isdigit(static_cast<unsigned char>(text_[at_]))) fail();
      digits();
      if (at_ < text_.size() && text_[at_] == '.') {
        ++at_;
        if (!digits()) fail();
      }
      if (at_ < text_.size() && (text_[at_] == 'e' || text_[at_] == 'E')) {
        ++at_;
        if (at_ < text_.size() && (text_[at_] == '+' || text_[at_] == '-')) ++at_;
        if (!digits()) fail();
      }
    } else {
      for (const char* literal : {"true", "false", "null"}) {
        if (text_.compare(at_, std::string(literal).size(), literal) == 0) {
          at_ += std::string(literal).size();
          return literal;
        }
      }
      fail();
    }
    return text_.substr(start, at_ - start);
  }

  const std::string& text_;
  size_t at_ = 0;
};

}  // namespace

std::optional<std::map<std::string, std::string>> parseJsonObject(const std::string& line) {
  try {
    Reader reader(line);
    auto members = reader.object();
    reader.end();
    return members;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}
