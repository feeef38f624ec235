#include "transcript.h"

#include <cstdio>

namespace {

// A JSON string literal of UTF-8 text.
std::string jsonString(const std::string& text) {
  std::string quoted = "\"";
  for (const char c : text) {
    switch (c) {
      case '"': quoted += "\\\""; break;
      case '\\': quoted += "\\\\"; break;
      case '\n': quoted += "\\n"; break;
      case '\r': quoted += "\\r"; break;
      case '\t': quoted += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char escape[8];
          std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
          quoted += escape;
        } else {
          quoted += c;
        }
    }
  }
  return quoted + "\"";
}

}  // namespace

void Transcript::write(const TranscriptRecord& record) {
  if (format_ == TranscriptFormat::text) {
    out_ << std::string(static_cast<size_t>(record.depth) * 2, ' ') << record.text << "\n";
    return;
  }
  out_ << "{\"kind\":" << jsonString(record.kind) << ",\"file\":" << jsonString(record.file)
       << ",\"line\":" << record.line << ",\"depth\":" << record.depth << ",\"text\":" << jsonString(record.text);
  for (const auto& [name, value] : record.fields) out_ << "," << jsonString(name) << ":" << jsonString(value);
  out_ << "}\n";
}
