// Bad input on purpose, as a script-tool author would give it: each case's exit status and exactly what
// standard error says, with FILE for the scenario's path. Files that cannot be read are named with the
// system's reason; every problem of a file's text is listed, by line, before anything runs; messages
// show invisible characters escaped and cut long words.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "host_process.h"

namespace {

// A scenario written to a file and run (FILE in `errors` stands for its path), or a command line.
struct BadInput {
  const char* name;
  std::optional<std::string> scenario;
  std::string arguments;
  int status;
  std::string errors;
};

void PrintTo(const BadInput& bad, std::ostream* out) { *out << bad.name; }

std::string withFile(std::string text, const std::string& file) {
  for (size_t at = text.find("FILE"); at != std::string::npos; at = text.find("FILE", at + file.size())) {
    text.replace(at, 4, file);
  }
  return text;
}

BadInput scenarioCase(const char* name, std::string scenario, int status, std::string errors) {
  return {name, std::move(scenario), "", status, std::move(errors)};
}

BadInput commandCase(const char* name, std::string arguments, int status, std::string errors) {
  return {name, std::nullopt, std::move(arguments), status, std::move(errors)};
}

const std::string expectationKinds = " (events, event, property, param, log, result, error, escape, keys)";
const std::string folder = std::filesystem::temp_directory_path().string();

const BadInput badInputs[] = {
    scenarioCase("EmptyFile", "", 2, "FILE: no steps\n"),
    scenarioCase("OnlyComments", "# nothing to do\n\n", 2, "FILE: no steps\n"),
    scenarioCase("ByteOrderMarkAtTheStart", "\xEF\xBB\xBF" "call Year\nexpect result 2027\n", 0, ""),
    scenarioCase("NulInAWord", std::string("pu\0mp\n", 6), 2, "FILE:1: unknown step pu\\u{0}mp\n"),
    scenarioCase("TabInAQuotedWord", "expect \"x\ty\"\n", 2,
                 "FILE:1: unknown expectation \"x\\ty\"" + expectationKinds + "\n"),
    scenarioCase("InvisibleCharacter", "\xE2\x80\x8Bui default\n", 2, "FILE:1: unknown step \\u{200B}ui\n"),
    scenarioCase("LongWord", std::string(1000000, 'j') + "\n", 2,
                 "FILE:1: unknown step " + std::string(79, 'j') + "...\n"),
    scenarioCase("EveryProblemOfTheFileTogether",
                 "call Year\nexpect window main\non event 99 set COMArmed true\non event 6 print PickError\n"
                 "time soon\ndialog d \"a\\qb\"\nkey Hyper+K\nexpect escape maybe\nexpect event 6 PickError\n"
                 "expect error \"a\" b\nexpect keys Bip001 1 2\nrepeat Ctrl+A\nrepeat A 65536\n"
                 "accelerators maybe\ndialog d \"\\u{}\"\ndialog d \"\\u{D800}\"\ndialog d \"\\u{110000}\"\n"
                 "dialog d \"\\u{0000041}\"\ndialog d \"\\u{41\"\n"
                 "expect property CompatMask 63 64\nexpect param Box001 cachedTM identity x\nexpect log \"a\" b\n",
                 2,
                 "FILE:2: unknown expectation window" + expectationKinds +
                     "\n"
                     "FILE:3: the bridge raises no script event 99 (1 to 10)\n"
                     "FILE:4: unknown answer print (set, get, call, primitive, write, error, pump, return, input, queue, escape, shutdown)\n"
                     "FILE:5: expected TICKS (an integer), found soon\n"
                     "FILE:6: unknown escape \\q in a string\n"
                     "FILE:7: expected a key (A-Z, 0-9, F1-F12, Escape, Delete, ..., with Ctrl+, Shift+, Alt+), found "
                     "Hyper+K\n"
                     "FILE:8: expected on or off, found maybe\n"
                     "FILE:9: usage: expect event CODE [PROPERTY VALUE]...\n"
                     "FILE:10: usage: expect error \"TEXT\"\n"
                     "FILE:11: usage: expect keys RIG COUNT\n"
                     "FILE:12: repeat takes a key without modifiers\n"
                     "FILE:13: COUNT must be from 1 to 65535\n"
                     "FILE:14: expected on or off, found maybe\n" +
                     [] {
                       std::string lines;
                       for (int line = 15; line <= 19; ++line) {
                         lines += "FILE:" + std::to_string(line) +
                                  ": expected \\u{HEX} with one to six digits of a code point in a string\n";
                       }
                       return lines;
                     }() +
                     "FILE:20: usage: expect property NAME VALUE\n"
                     "FILE:21: usage: expect param NODE NAME VALUE\n"
                     "FILE:22: usage: expect log \"TEXT\"\n"),
    // The largest counts that are still good.
    scenarioCase("LargestCounts", "keydown A\nrepeat A 65535\nkeyup A\nfail SetHook 0\ncall Year\n", 0, ""),
    scenarioCase("NestedAnswerWords", "on event 5 depth\non event 5 escape maybe\n", 2,
                 "FILE:1: a depth is missing\nFILE:2: escape takes on or off, not maybe\n"),
    scenarioCase("DragStepsOutsideTheirRange",
                 "ui default\ndrag viewport1 0 0 9 9 steps 0\ndrag viewport1 0 0 9 9 steps 100001\n", 2,
                 "FILE:2: expected N (an integer from 1 to 100000), found 0\n"
                 "FILE:3: expected N (an integer from 1 to 100000), found 100001\n"),
    scenarioCase("UnexpectedScriptError", "call CommitPose \"garbage\" 0\n", 1, ""),
    scenarioCase("ScenarioCallWithoutItsArgument", "call Start\n", 1, ""),
    commandCase("RunADirectory", "run '" + folder + "'", 2, folder + ": is a directory\n"),
    commandCase("RunAMissingFile", "run /nonexistent/missing.vlxr", 2,
                "/nonexistent/missing.vlxr: No such file or directory\n"),
    commandCase("MissingPlugin", "--plugin /nonexistent/VelmoLegacyInput2027.dlc info", 3,
                "vlxr-host: cannot load /nonexistent/VelmoLegacyInput2027.dlc (error 126: the specified module could "
                "not be found)\n"),
    commandCase("CallWithoutItsArgument", "call Start", 1,
                "vlxr-host: script error: Wrong number of arguments: VLXRNativeBridge.Start takes 1, got 0\n"),
    commandCase("GetOfAFunction", "get Start", 1, "vlxr-host: script error: No property named VLXRNativeBridge.Start\n"),
};

class BadInputTest : public testing::TestWithParam<BadInput> {};

TEST_P(BadInputTest, GivesItsStatusAndMessages) {
  const BadInput& bad = GetParam();
  const HostRun run = bad.scenario ? runHost(*bad.scenario) : runHostWith(bad.arguments);
  EXPECT_EQ(bad.status, run.status) << run.transcript;
  EXPECT_EQ(bad.scenario ? withFile(bad.errors, run.files[0]) : bad.errors, run.errors);
  // A file with problems does not run at all, and still ends its transcript.
  if (bad.scenario && bad.status == 2) {
    EXPECT_EQ("end: not run, the file has errors\n", run.transcript);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, BadInputTest, testing::ValuesIn(badInputs),
                         [](const testing::TestParamInfo<BadInput>& bad) { return std::string(bad.param.name); });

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
