// --json writes the transcript as JSON lines: each line one valid JSON object, with the same records in
// the same order as the text transcript, its text being the text line without the indentation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host_process.h"
#include "json_lines.h"

namespace {

// Events with nested answers, a call error, a fault-log line with quotes in it, a failed expectation.
constexpr const char* scenario =
    "ui default\n"
    "call Start window:main\n"
    "on event 6 get ShortcutError\n"
    "global event 42\n"
    "call Post\n"
    "pump\n"
    "global event restore\n"
    "on event 6 get ShortcutError\n"
    "call Post\n"
    "pump\n"
    "call StartClient window:main \"a \\\"quoted\\\" client\"\n"
    "call ApplyLegacySlider window:main\n"
    "expect property CompatMask 64\n";

TEST(JsonTranscriptTest, EachLineIsAJsonObjectWithTheTextTranscriptsContent) {
  const HostRun text = runHost(scenario);
  const HostRun json = runHost(scenario, "--json");
  EXPECT_EQ(1, text.status);
  EXPECT_EQ(1, json.status);
  const std::vector<std::string> textLines = text.lines();
  const std::vector<std::string> jsonLines = json.lines();
  ASSERT_EQ(textLines.size(), jsonLines.size()) << json.transcript;
  bool nested = false;
  for (size_t index = 0; index < jsonLines.size(); ++index) {
    const auto record = parseJsonObject(jsonLines[index]);
    ASSERT_TRUE(record) << "not a JSON object: " << jsonLines[index];
    ASSERT_TRUE(record->count("kind") && record->count("text") && record->count("depth") && record->count("line"))
        << jsonLines[index];
    const int depth = std::stoi(record->at("depth"));
    nested = nested || depth > 0;
    // The two runs' files differ by name only, which the text shows in the failed expectation.
    std::string expected = textLines[index];
    const std::string textFile = text.files[0];
    if (const size_t at = expected.find(textFile); at != std::string::npos) {
      expected.replace(at, textFile.size(), json.files[0]);
    }
    EXPECT_EQ(expected, std::string(static_cast<size_t>(depth) * 2, ' ') + record->at("text"));
  }
  EXPECT_TRUE(nested) << "the answers of event 6 are nested";
  EXPECT_EQ("failed", parseJsonObject(jsonLines[jsonLines.size() - 2])->at("kind"));
  EXPECT_EQ("end", parseJsonObject(jsonLines.back())->at("kind"));
}

TEST(JsonTranscriptTest, RecordsCarryTheirDetailsAndTheirStep) {
  const HostRun json = runHost("call Year\nget CompatMask\n", "--json");
  const std::vector<std::string> lines = json.lines();
  ASSERT_EQ(3u, lines.size());
  const auto call = parseJsonObject(lines[0]);
  ASSERT_TRUE(call);
  EXPECT_EQ("call", call->at("kind"));
  EXPECT_EQ("Year", call->at("function"));
  EXPECT_EQ("2027", call->at("result"));
  EXPECT_EQ("1", call->at("line"));
  EXPECT_EQ(json.files[0], call->at("file"));
  const auto get = parseJsonObject(lines[1]);
  ASSERT_TRUE(get);
  EXPECT_EQ("CompatMask", get->at("property"));
  EXPECT_EQ("63", get->at("result"));
  EXPECT_EQ("2", get->at("line"));
}

}  // namespace
