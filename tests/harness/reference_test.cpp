// `vlxr-host reference --json`: one JSON object per entry of the reference, each function and property
// of the published table among them with its description, and nothing else on the line.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "host_process.h"
#include "json_lines.h"

namespace {

TEST(ReferenceTest, JsonGivesEveryEntryOfTheTextAsARecord) {
  const HostRun text = runHostWith("reference");
  const HostRun json = runHostWith("--json reference");
  ASSERT_EQ(0, text.status) << text.errors;
  ASSERT_EQ(0, json.status) << json.errors;
  std::set<std::string> kinds;
  std::istringstream lines(json.transcript);
  for (std::string line; std::getline(lines, line);) {
    const auto record = parseJsonObject(line);
    ASSERT_TRUE(record) << line;
    const std::string& kind = record->at("kind");
    kinds.insert(kind);
    if (kind == "function" || kind == "property") {
      EXPECT_FALSE(record->at("description").empty()) << line << ": every entry is described";
      EXPECT_NE(std::string::npos, text.transcript.find("| " + record->at("name") + " |")) << line;
    }
  }
  EXPECT_EQ(kinds, (std::set<std::string>{"function", "property", "event", "compat-bit"}));
}

}  // namespace
