// How a run ends: a failed expectation names its step and gives exit status 1 while the run goes on;
// a scenario error in a bound plug-in still ends with LibShutdown, and the next scenario gets a fresh
// host; a session that would hang stops at its step; script that nests itself without end fails as
// script; a plug-in that cannot be loaded gives 3.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "host_process.h"

namespace {

TEST(RunOutcomeTest, AFailedExpectationNamesTheStepAndTheRunGoesOn) {
  const HostRun run = runHost("call Year\nexpect result 2026\ncall NativeBuild\n");
  EXPECT_EQ(1, run.status);
  EXPECT_EQ((std::vector<std::string>{"call Year() = 2027",
                                      "FAILED " + run.files[0] + ":2: expect result 2026: expected 2026, found 2027",
                                      "call NativeBuild() = 138", "end: 1 failed, plug-in shut down"}),
            run.lines());
}

TEST(RunOutcomeTest, EveryExpectationHeldGivesZero) {
  const HostRun run = runHost("call Year\nexpect result 2027\n");
  EXPECT_EQ(0, run.status) << run.errors;
  EXPECT_EQ("end: every expectation held, plug-in shut down", run.lines().back());
}

// Bound, armed, with a drag under way and a posted notification: the scenario error stops the run, and
// the teardown still shuts the plug-in down. The second scenario binds again in a fresh host.
TEST(RunOutcomeTest, AScenarioErrorInABoundPluginEndsWithLibShutdownAndAFreshHostFollows) {
  const std::string bound =
      "ui default\ncall Start window:main\non event 1 set COMArmed true\npress viewport1 10 100\n"
      "move viewport1 40 100\ncall Post\nclick viewport7\n";
  const std::string next = "ui default\ncall Start window:main\nexpect result true\ncall ClientCount\nexpect result 1\n";
  const HostRun run = runHost({bound, next});
  EXPECT_EQ(2, run.status);
  EXPECT_EQ(run.files[0] + ":7: no window named viewport7\n", run.errors);
  const std::vector<std::string> lines = run.lines();
  ASSERT_EQ(2, std::count_if(lines.begin(), lines.end(), [](const std::string& line) { return line.rfind("end:", 0) == 0; }))
      << run.transcript;
  EXPECT_NE(std::string::npos, run.transcript.find("end: stopped at a scenario error, plug-in shut down\n"));
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ("end: every expectation held, plug-in shut down", lines[lines.size() - 2]);
  EXPECT_EQ(std::string::npos, run.transcript.find("FAILED")) << "LibShutdown left nothing registered";
}

// A script error that reaches a step, or a call's error, fails the run unless an expectation after the
// step looks at it; the run goes on either way.
TEST(RunOutcomeTest, AScriptErrorThatNoExpectationLooksAtFailsTheRunAndTheRunGoesOn) {
  const std::string refused = "node Box001 driven\non input set error \"refused\"\ntransform Box001 move 1 0 0\n";
  const HostRun run = runHost(refused + "call Year\n");
  EXPECT_EQ(1, run.status) << run.errors;
  EXPECT_EQ((std::vector<std::string>{
                "input set node=Box001 moveRotateScale=1 matrix=(matrix3 [1,0,0] [0,1,0] [0,0,1] [1,0,0])",
                "  raise \"refused\"", "error: refused",
                "FAILED " + run.files[0] + ":3: transform Box001 move 1 0 0: expected no script error, found error: refused",
                "call Year() = 2027", "end: 1 failed, plug-in shut down"}),
            run.lines());

  const HostRun lastStep = runHost("call CommitPose \"garbage\" 0\n");
  EXPECT_EQ(1, lastStep.status);
  EXPECT_EQ("end: 1 failed, plug-in shut down", lastStep.lines().back()) << lastStep.transcript;

  const HostRun noError = runHost("call Year\nexpect error \"refused\"\n");
  EXPECT_EQ("FAILED " + noError.files[0] + ":2: expect error \"refused\": expected error: refused, found 2027",
            noError.lines()[1]);

  const HostRun expected = runHost(refused + "expect error \"refused\"\ncall CommitPose \"garbage\" 0\nexpect error "
                                   "\"C++ invalid native key capture\"\n");
  EXPECT_EQ(0, expected.status) << expected.transcript;
}

// Each file's transcript begins with a header and ends with its end line, also a file that does not
// run; a summary closes the run, and the highest status wins.
TEST(RunOutcomeTest, SeveralFilesGetAHeaderAndAnEndEachAndASummary) {
  const HostRun run = runHost({"call Year\n", "call Year\nexpect result 1\n", "jump\n"});
  EXPECT_EQ(2, run.status);
  EXPECT_EQ(run.files[2] + ":1: unknown step jump\n", run.errors);
  EXPECT_EQ((std::vector<std::string>{
                "scenario: " + run.files[0], "call Year() = 2027", "end: every expectation held, plug-in shut down",
                "scenario: " + run.files[1], "call Year() = 2027",
                "FAILED " + run.files[1] + ":2: expect result 1: expected 1, found 2027", "end: 1 failed, plug-in shut down",
                "scenario: " + run.files[2], "end: not run, the file has errors", "3 files: 1 passed, 2 failed"}),
            run.lines());
}

// A string result is written as the scenario format writes strings: one record a line, and an
// expectation can give it.
TEST(RunOutcomeTest, AStringResultIsShownAsAScenarioWritesIt) {
  // Escapes at the bounds of hexadecimal digits and of the code points taken.
  const HostRun escapes =
      runHost("function f return \"\\u{09}\\u{af}\\u{AF}\\u{fF}\\u{E000}\\u{10FFFF}\"\nprimitive VelmoSilentRefresh fn:f\n"
              "expect result \"\\t\xC2\xAF\xC2\xAF\xC3\xBF\xEE\x80\x80\xF4\x8F\xBF\xBF\"\n");
  EXPECT_EQ(0, escapes.status) << escapes.transcript << escapes.errors;

  const HostRun run = runHost("function f return \"a\\nb\\t\\\"c\\\"\\u{7}\"\nprimitive VelmoSilentRefresh fn:f\n"
                              "expect result \"a\\nb\\t\\\"c\\\"\\u{7}\"\n");
  EXPECT_EQ(0, run.status) << run.transcript << run.errors;
  EXPECT_EQ((std::vector<std::string>{"function f()", "primitive VelmoSilentRefresh(fn:f) = \"a\\nb\\t\\\"c\\\"\\u{7}\"",
                                      "end: every expectation held, plug-in shut down"}),
            run.lines());
}

// A drag of many steps is input, not a hang: each input grows the step's message budget.
TEST(RunOutcomeTest, ADragOfManyStepsIsNotAHang) {
  const HostRun run = runHost("ui default\ncall Start window:main\non event 1 set COMArmed true\n"
                              "drag viewport1 10 10 300 200 steps 9990\nexpect events 1 " +
                              [] {
                                std::string frames;
                                for (int frame = 0; frame < 9991; ++frame) frames += "2 ";
                                return frames;
                              }() + "3\n");
  EXPECT_EQ(0, run.status) << run.errors << run.lines().back();
}

// Scenario functions that call each other through the plug-in, each call keeping the error of the
// calls below it, grow without end and dispatch no message: the step's budget of script calls ends it.
// A click's press and release grant it 1,000 calls more each.
TEST(RunOutcomeTest, ScriptThatCallsItselfWithoutEndStopsAtTheStepsScriptCallBudget) {
  const std::string calls = "function f primitive VelmoSilentRefresh fn:f\nfunction f primitive VelmoSilentRefresh fn:f\n";
  const std::vector<std::tuple<std::string, std::string, std::string>> runaways{
      {calls, "primitive VelmoSilentRefresh fn:f", "10000"},
      {"ui default\ncall Start window:main\n" + calls + "on event 4 primitive VelmoSilentRefresh fn:f\n", "click button",
       "12000"}};
  for (const auto& [before, step, limit] : runaways) {
    const HostRun run = runHost(before + step + "\ncall Year\n");
    EXPECT_EQ(1, run.status);
    const std::vector<std::string> lines = run.lines();
    ASSERT_GE(lines.size(), 2u);
    const int line = 1 + static_cast<int>(std::count(before.begin(), before.end(), '\n'));
    EXPECT_EQ("error " + run.files[0] + ":" + std::to_string(line) + ": " + step + ": the step made " + limit +
                  " calls of the scenario's script functions: script that calls itself without end",
              lines[lines.size() - 2]);
    EXPECT_EQ("end: stopped at a step error, plug-in shut down", lines.back());
  }
}

TEST(RunOutcomeTest, APluginThatCannotBeLoadedGivesThree) {
  const HostRun run = runHost("call Year\n", "--plugin /nonexistent/VelmoLegacyInput2027.dlc");
  EXPECT_EQ(3, run.status);
  EXPECT_TRUE(run.transcript.empty());
}

// An answer that posts its own notification again keeps the loop busy for ever: the step stops with an
// error naming it once the loop has run long enough, and the plug-in still shuts down.
TEST(RunOutcomeTest, AnAnswerThatPostsItsOwnNotificationAgainStopsTheStepThatPumps) {
  // The click's press grants its loop 1,000 messages more.
  const std::vector<std::tuple<std::string, std::string, std::string>> loops{
      {"on event 6 call Post\ncall Post\n", "pump", "10000"},
      {"on event 10 call RefreshTrackBars\ncall RefreshTrackBars\n", "pump", "10000"},
      {"on event 6 call Post\non event 4 pump\ncall Post\n", "click button", "11000"}};
  for (const auto& [answers, step, limit] : loops) {
    const HostRun run = runHost("ui default\ncall Start window:main\n" + answers + step + "\ncall Year\n");
    EXPECT_EQ(1, run.status) << answers;
    const std::vector<std::string> lines = run.lines();
    ASSERT_GE(lines.size(), 2u);
    const int line = 3 + static_cast<int>(std::count(answers.begin(), answers.end(), '\n'));
    EXPECT_EQ("error " + run.files[0] + ":" + std::to_string(line) + ": " + step +
                  ": the message loop was still busy after " + limit + " messages: the session would hang",
              lines[lines.size() - 2])
        << answers;
    EXPECT_EQ("end: stopped at a step error, plug-in shut down", lines.back());
  }
}

// Each notification's answer posts the next and pumps, so events nest one inside the other: the host's
// script engine refuses the 501st nested call, that event fails as script does, and the run goes on.
TEST(RunOutcomeTest, ScriptThatNestsItselfWithoutEndFailsAsScriptInsteadOfOverflowingTheStack) {
  const HostRun run =
      runHost("ui default\ncall Start window:main\non event 6 call Post\non event 6 pump\ncall Post\npump\ncall Year\n");
  EXPECT_EQ(0, run.status) << run.errors;
  const std::vector<std::string> lines = run.lines();
  EXPECT_EQ(500, std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
              return line.find("event 6 (error notification)") != std::string::npos;
            }));
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ("log [t] C++ bridge HostScript event failed msg=0 wp=0", lines[lines.size() - 3]);
  EXPECT_EQ("call Year() = 2027", lines[lines.size() - 2]);
}

}  // namespace
