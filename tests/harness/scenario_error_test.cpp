// Scenario file errors: each kind stops the run with exit status 2 and FILE:LINE: message on standard
// error, whether it is found before the run (the step's kind and word count) or while it runs (names
// and arguments), also inside an answer to the plug-in.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "host_process.h"

namespace {

struct ErrorCase {
  const char* name;
  const char* scenario;
  int line;
  const char* message;
};

void PrintTo(const ErrorCase& error, std::ostream* out) { *out << error.name; }

// Every scenario starts bound, so that the errors found while running meet a bound plug-in.
constexpr const char* prefix = "ui default\ncall Start window:main\n";

const ErrorCase errorCases[] = {
    {"UnknownStep", "jump viewport1\n", 3, "unknown step jump"},
    {"TooFewWords", "place Box001 viewport1 0 0\n", 3, "usage: place NODE VIEWPORT LEFT TOP RIGHT BOTTOM"},
    {"UnterminatedString", "call Start \"main\n", 3, "a string without its closing quote"},
    {"UnknownEscape", "dialog d \"a\\qb\"\n", 3, "unknown escape \\q in a string"},
    {"BadInteger", "time soon\n", 3, "expected TICKS (an integer), found soon"},
    {"BadKey", "key Hyper+K\n", 3, "expected a key"},
    {"BadArgument", "call Start main\n", 3, "not an argument: main"},
    {"UnknownWindow", "click viewport9\n", 3, "no window named viewport9"},
    {"UnknownNode", "select Box001\n", 3, "no node named Box001"},
    {"UnknownFunction", "call Stop window:main\n", 3, "the bridge has no function Stop"},
    {"UnknownProperty", "get NativeShortcut\n", 3, "the bridge has no property NativeShortcut"},
    {"UnknownAnswer", "on event 6 print PickError\n", 3, "unknown answer print"},
    {"UnknownFault", "fail SetWindowText 1\n", 3, "unknown fault SetWindowText"},
    {"UnknownExpectation", "expect window main\n", 3, "unknown expectation window"},
    {"DuplicateName", "dialog main\n", 3, "there already is a window named main"},
    {"FailedResize", "fail SetWindowPos 1\nresize tool 10 10\n", 4, "the window could not be resized"},
    {"NoPluginController", "fail CreateInstance 1\nnode Box001 driven\n", 4,
     "the host made no controller of the plug-in's class"},
    {"NodeWithoutController", "node Box001 plain\ncycle Box001 start\n", 4, "the node Box001 has no controller"},
    {"BadPumpFilter", "on event 6 pump timers\n", 3, "pump takes mouse or keys, not timers"},
    {"NotAnInputAnswer", "on event 6 input call Post\n", 3, "input takes an input step (key, press, drag, ...), not call"},
    {"BadInputAnswerWords", "on event 6 input key\n", 3, "usage: key KEY"},
    {"BadDepth", "on event 6 depth 0 pump\n", 3, "a depth is 1 or more"},
    {"BadNameInsideAnAnswer", "on event 6 set NoSuchProperty true\ncall Post\npump\n", 3,
     "the bridge has no property NoSuchProperty"},
};

class ScenarioErrorTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ScenarioErrorTest, StopsWithTheFileLineAndMessage) {
  const ErrorCase& error = GetParam();
  const HostRun run = runHost(std::string(prefix) + error.scenario);
  EXPECT_EQ(2, run.status);
  const std::string place = run.files[0] + ":" + std::to_string(error.line) + ": ";
  EXPECT_EQ(0u, run.errors.rfind(place, 0)) << run.errors;
  EXPECT_NE(std::string::npos, run.errors.find(error.message)) << run.errors;
}

INSTANTIATE_TEST_SUITE_P(Kinds, ScenarioErrorTest, ::testing::ValuesIn(errorCases),
                         [](const ::testing::TestParamInfo<ErrorCase>& test) { return std::string(test.param.name); });

}  // namespace
