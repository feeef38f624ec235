// Bad input on purpose, as a script-tool author would give it: each case's exit status and exactly what
// standard error says, with FILE for the scenario's path. Files that cannot be read are named with the
// system's reason; every problem of a file's text is listed, by line, before anything runs; messages
// show invisible characters escaped and cut long words.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "host_process.h"

namespace {

struct BadScenario {
  const char* name;
  std::string scenario;
  int status;
  std::string errors;  // FILE stands for the scenario's path
};

void PrintTo(const BadScenario& bad, std::ostream* out) { *out << bad.name; }

std::string withFile(std::string text, const std::string& file) {
  for (size_t at = text.find("FILE"); at != std::string::npos; at = text.find("FILE", at + file.size())) {
    text.replace(at, 4, file);
  }
  return text;
}

const std::string expectationKinds = " (events, event, property, param, log, result, error, escape, keys)";

const BadScenario badScenarios[] = {
    {"EmptyFile", "", 2, "FILE: no steps\n"},
    {"OnlyComments", "# nothing to do\n\n", 2, "FILE: no steps\n"},
    {"ByteOrderMarkAtTheStart", "\xEF\xBB\xBF" "call Year\nexpect result 2027\n", 0, ""},
    {"NulInAWord", std::string("pu\0mp\n", 6), 2, "FILE:1: unknown step pu\\u{0}mp\n"},
    {"TabInAQuotedWord", "expect \"x\ty\"\n", 2, "FILE:1: unknown expectation \"x\\ty\"" + expectationKinds + "\n"},
    {"InvisibleCharacter", "\xE2\x80\x8Bui default\n", 2, "FILE:1: unknown step \\u{200B}ui\n"},
    {"LongWord", std::string(1000000, 'j') + "\n", 2, "FILE:1: unknown step " + std::string(79, 'j') + "...\n"},
    {"EveryProblemOfTheFileTogether",
     "call Year\nexpect window main\non event 99 set COMArmed true\non event 6 print PickError\ntime soon\n"
     "dialog d \"a\\qb\"\nkey Hyper+K\nexpect escape maybe\n",
     2,
     "FILE:2: unknown expectation window" + expectationKinds +
         "\n"
         "FILE:3: the bridge raises no script event 99 (1 to 10)\n"
         "FILE:4: unknown answer print (set, get, call, primitive, write, error, pump, return)\n"
         "FILE:5: expected TICKS (an integer), found soon\n"
         "FILE:6: unknown escape \\q in a string\n"
         "FILE:7: expected a key (A-Z, 0-9, F1-F12, Escape, Delete, ..., with Ctrl+, Shift+, Alt+), found Hyper+K\n"
         "FILE:8: expected on or off, found maybe\n"},
    {"UnexpectedScriptError", "call CommitPose \"garbage\" 0\n", 1, ""},
    {"CallWithoutItsArgument", "call Start\n", 1, ""},
};

class BadScenarioTest : public testing::TestWithParam<BadScenario> {};

TEST_P(BadScenarioTest, GivesItsStatusAndMessages) {
  const BadScenario& bad = GetParam();
  const HostRun run = runHost(bad.scenario);
  EXPECT_EQ(bad.status, run.status) << run.transcript;
  EXPECT_EQ(withFile(bad.errors, run.files[0]), run.errors);
  // A file with problems does not run at all, and still ends its transcript.
  if (bad.status == 2) {
    EXPECT_EQ("end: not run, the file has errors\n", run.transcript);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, BadScenarioTest, testing::ValuesIn(badScenarios),
                         [](const testing::TestParamInfo<BadScenario>& bad) { return std::string(bad.param.name); });

struct BadCommand {
  const char* name;
  std::string arguments;
  int status;
  std::string errors;
};

void PrintTo(const BadCommand& bad, std::ostream* out) { *out << bad.name; }

const std::string folder = std::filesystem::temp_directory_path().string();

const BadCommand badCommands[] = {
    {"RunADirectory", "run '" + folder + "'", 2, folder + ": is a directory\n"},
    {"RunAMissingFile", "run /nonexistent/missing.vlxr", 2, "/nonexistent/missing.vlxr: No such file or directory\n"},
    {"MissingPlugin", "--plugin /nonexistent/VelmoLegacyInput2027.dlc info", 3,
     "vlxr-host: cannot load /nonexistent/VelmoLegacyInput2027.dlc (error 126: the specified module could not be found)\n"},
    {"CallWithoutItsArgument", "call Start", 1,
     "vlxr-host: script error: Wrong number of arguments: VLXRNativeBridge.Start takes 1, got 0\n"},
    {"GetOfAFunction", "get Start", 1, "vlxr-host: script error: No property named VLXRNativeBridge.Start\n"},
};

class BadCommandTest : public testing::TestWithParam<BadCommand> {};

TEST_P(BadCommandTest, GivesItsStatusAndMessage) {
  const BadCommand& bad = GetParam();
  const HostRun run = runHostWith(bad.arguments);
  EXPECT_EQ(bad.status, run.status) << run.transcript;
  EXPECT_EQ(bad.errors, run.errors);
}

INSTANTIATE_TEST_SUITE_P(Cases, BadCommandTest, testing::ValuesIn(badCommands),
                         [](const testing::TestParamInfo<BadCommand>& bad) { return std::string(bad.param.name); });

// Through script, a bridge function called with another number of arguments than it declares gets the
// host's own error, before the bridge is called.
TEST(ArgumentCountTest, ACallWithAnotherCountGetsTheHostsArgumentCountError) {
  const HostRun run = runHost("call Start\nexpect error \"Wrong number of arguments: VLXRNativeBridge.Start takes 1, got 0\"\n"
                              "call SetPickLocks \"tool\" \"\" 3\ncall ClientCount\nexpect result 0\n");
  EXPECT_EQ(1, run.status);
  EXPECT_EQ((std::vector<std::string>{
                "call Start() error: Wrong number of arguments: VLXRNativeBridge.Start takes 1, got 0",
                "call SetPickLocks(\"tool\", \"\", 3) error: Wrong number of arguments: VLXRNativeBridge.SetPickLocks takes 2, got 3",
                "FAILED " + run.files[0] + ":3: call SetPickLocks \"tool\" \"\" 3: expected no script error, found error: "
                "Wrong number of arguments: VLXRNativeBridge.SetPickLocks takes 2, got 3",
                "call ClientCount() = 0", "end: 1 failed, plug-in shut down"}),
            run.lines());
}

}  // namespace
