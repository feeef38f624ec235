#include "transcript.h"

#include "json_text.h"
#include "text.h"

void Transcript::write(const TranscriptRecord& record) {
  // One record a line, whatever the texts it quotes hold.
  const std::string text = visibleText(record.text);
  if (format_ == TranscriptFormat::text) {
    out_ << std::string(static_cast<size_t>(record.depth) * 2, ' ') << text << "\n";
    return;
  }
  JsonObject object;
  object.add("kind", record.kind).add("file", record.file).add("line", record.line).add("depth", record.depth);
  object.add("text", text);
  for (const auto& [name, value] : record.fields) object.add(name, value);
  out_ << object << "\n";
}
