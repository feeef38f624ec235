// --json writes the transcript as JSON lines: each line one valid JSON object, with the same records in
// the same order as the text transcript, its text being the text line without the indentation.
#include <gtest/gtest.h>

#include <map>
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

// Scenario errors are records too, before the end record, which names its file like every record.
TEST(JsonTranscriptTest, ErrorsAreRecordsAndTheEndNamesItsFile) {
  const HostRun ran = runHost("call Year\nclick viewport9\n", "--json");
  EXPECT_EQ(2, ran.status);
  EXPECT_EQ(ran.files[0] + ":2: no window named viewport9\n", ran.errors);
  const std::vector<std::string> lines = ran.lines();
  ASSERT_EQ(3u, lines.size()) << ran.transcript;
  const auto error = parseJsonObject(lines[1]);
  ASSERT_TRUE(error) << lines[1];
  EXPECT_EQ("scenarioError", error->at("kind"));
  EXPECT_EQ(ran.files[0], error->at("file"));
  EXPECT_EQ("2", error->at("line"));
  EXPECT_EQ("no window named viewport9", error->at("message"));
  const auto end = parseJsonObject(lines[2]);
  ASSERT_TRUE(end) << lines[2];
  EXPECT_EQ("end", end->at("kind"));
  EXPECT_EQ(ran.files[0], end->at("file"));

  const HostRun unloaded = runHost("call Year\n", "--json --plugin /nonexistent/VelmoLegacyInput2027.dlc");
  EXPECT_EQ(3, unloaded.status);
  const auto refused = parseJsonObject(unloaded.transcript.substr(0, unloaded.transcript.find('\n')));
  ASSERT_TRUE(refused) << unloaded.transcript;
  EXPECT_EQ("pluginError", refused->at("kind"));
  EXPECT_EQ(unloaded.files[0], refused->at("file"));

  const HostRun notRun = runHost("jump\nkey Hyper\n", "--json");
  EXPECT_EQ(2, notRun.status);
  const std::vector<std::string> records = notRun.lines();
  ASSERT_EQ(3u, records.size()) << notRun.transcript;
  EXPECT_EQ("1", parseJsonObject(records[0])->at("line"));
  EXPECT_EQ("2", parseJsonObject(records[1])->at("line"));
  EXPECT_EQ(notRun.files[0], parseJsonObject(records[2])->at("file"));
  EXPECT_EQ("end", parseJsonObject(records[2])->at("kind"));
}

// Bytes that are not UTF-8 (a node's name, a string) reach the JSON lines as U+FFFD, never raw.
TEST(JsonTranscriptTest, TextThatIsNotUtf8BecomesTheReplacementCharacter) {
  const HostRun run = runHost("node B\xFFx\nfunction f return \"\xC0\x80\"\nprimitive VelmoSilentRefresh fn:f\n"
                              "call SetPickLocks \"t\xE2\x82\" \"\"\n",
                              "--json");
  EXPECT_EQ(std::string::npos, run.transcript.find('\xFF'));
  EXPECT_EQ(std::string::npos, run.transcript.find('\xC0'));
  EXPECT_EQ(std::string::npos, run.transcript.find('\x80'));
  for (const std::string& line : run.lines()) EXPECT_TRUE(parseJsonObject(line)) << line;
  const auto primitive = parseJsonObject(run.lines()[1]);
  ASSERT_TRUE(primitive);
  EXPECT_EQ("\"\xEF\xBF\xBD\xEF\xBF\xBD\"", primitive->at("result"));
  EXPECT_NE(std::string::npos, run.lines()[2].find("t\xEF\xBF\xBD")) << run.lines()[2];
}

// info, get and call write JSON lines too: the listing as one object per interface, class, property and
// function, and a failed call as an error record.
TEST(JsonTranscriptTest, InfoGetAndCallWriteJsonLines) {
  // The same facts as the text listing, which ends with the read-only calls.
  const HostRun text = runHostWith("info");
  EXPECT_NE(std::string::npos, text.transcript.find("\nYear() = 2027\nNativeBuild() = 138\nCompatMask = 63\n"));
  const HostRun info = runHostWith("--json info");
  EXPECT_EQ(0, info.status) << info.errors;
  std::map<std::string, int> kinds;
  for (const std::string& line : info.lines()) {
    const auto record = parseJsonObject(line);
    ASSERT_TRUE(record) << line;
    ++kinds[record->at("kind")];
    if (record->at("kind") == "plugin") {
      EXPECT_NE(std::string::npos,
                text.transcript.find("version: " + record->at("version") + ": release " + record->at("release") +
                                     ", interface " + record->at("interface") + ", revision " + record->at("revision") +
                                     "\n"))
          << line;
      EXPECT_NE(std::string::npos, text.transcript.find(record->at("deferredLoading") == "true" ? "deferred loading: allowed"
                                                                                                : "deferred loading: not allowed"));
    }
    if (record->at("kind") == "class") {
      EXPECT_NE(std::string::npos,
                text.transcript.find(record->at("public") == "true" ? ", public, category" : ", private, category"));
    }
    if (record->at("kind") == "property") {
      // Read-only properties have no setter; the text listing says Read|Write for the others.
      const bool writable = text.transcript.find("." + record->at("name") + " : " + record->at("type") + " : Read|Write") !=
                            std::string::npos;
      EXPECT_EQ(writable, record->count("setter") == 1) << line;
    }
    if (record->at("kind") == "function" && record->at("name") == "StartClient") {
      EXPECT_EQ("[{\"name\":\"main\",\"type\":\"HWND\"},{\"name\":\"client\",\"type\":\"string\"}]",
                record->at("arguments"));
    }
  }
  EXPECT_EQ((std::map<std::string, int>{{"call", 2}, {"class", 1}, {"function", 28}, {"get", 1}, {"interface", 1},
                                        {"plugin", 1}, {"property", 17}}),
            kinds);

  const HostRun get = runHostWith("--json get CompatMask");
  EXPECT_EQ(0, get.status);
  EXPECT_EQ("{\"kind\":\"get\",\"property\":\"CompatMask\",\"result\":\"63\"}\n", get.transcript);

  const HostRun call = runHostWith("--json call Start");
  EXPECT_EQ(1, call.status);
  EXPECT_EQ("{\"kind\":\"error\",\"source\":\"script\",\"message\":\"script error: Wrong number of arguments: "
            "VLXRNativeBridge.Start takes 1, got 0\"}\n",
            call.transcript);
}

}  // namespace
