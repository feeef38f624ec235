// The harness's command line: a wrong one is named first, with the short usage and where the help is;
// --help prints the whole help.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "host_process.h"

namespace {

const std::string usageLine =
    "usage: vlxr-host [--plugin FILE] [--json] [--version] [info | get PROPERTY | call FUNCTION | run SCENARIO... | demo | reference]";

struct WrongLine {
  const char* name;
  const char* arguments;
  const char* complaint;
};

// The case by its name, for the test list (not its bytes, which hold addresses).
void PrintTo(const WrongLine& line, std::ostream* out) { *out << line.name; }

class WrongCommandLineTest : public testing::TestWithParam<WrongLine> {};

TEST_P(WrongCommandLineTest, NamesTheFaultThenTheUsageAndTheHelp) {
  const HostRun run = runHostWith(GetParam().arguments);
  EXPECT_EQ(2, run.status);
  EXPECT_EQ(std::string("vlxr-host: ") + GetParam().complaint + "\n" + usageLine +
                "\nRun 'vlxr-host --help' for the commands, the scenario format and the exit codes.\n",
            run.errors);
  EXPECT_EQ("", run.transcript);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, WrongCommandLineTest,
    testing::Values(WrongLine{"UnknownCommand", "bogus", "unknown command 'bogus'"},
                    WrongLine{"UnknownOption", "--bogus info", "unknown option '--bogus'"},
                    WrongLine{"PluginWithoutFile", "--plugin", "--plugin takes a FILE"},
                    WrongLine{"GetWithoutProperty", "get", "'get' takes one PROPERTY"},
                    WrongLine{"CallWithTwoFunctions", "call Year NativeBuild", "'call' takes one FUNCTION"},
                    WrongLine{"RunWithoutScenario", "run", "'run' takes one SCENARIO or more"},
                    WrongLine{"InfoWithArguments", "info more", "'info' takes no arguments"}),
    [](const testing::TestParamInfo<WrongLine>& line) { return std::string(line.param.name); });

TEST(CommandLineTest, HelpPrintsTheWholeHelpToStandardOutput) {
  const HostRun run = runHostWith("--help");
  EXPECT_EQ(0, run.status);
  EXPECT_EQ(0u, run.transcript.rfind(usageLine + "\n", 0)) << run.transcript;
  EXPECT_NE(std::string::npos, run.transcript.find("Exit status:"));
  EXPECT_EQ("", run.errors);
}

}  // namespace
