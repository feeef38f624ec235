// How a run ends: a failed expectation names its step and gives exit status 1 while the run goes on;
// a scenario error in a bound plug-in still ends with LibShutdown, and the next scenario gets a fresh
// host; a plug-in that cannot be loaded gives 3.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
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
  EXPECT_EQ("end: every expectation held, plug-in shut down", lines.back());
  EXPECT_EQ(std::string::npos, run.transcript.find("FAILED")) << "LibShutdown left nothing registered";
}

TEST(RunOutcomeTest, AScriptErrorReachingAStepIsReportedAndTheRunGoesOn) {
  const HostRun run =
      runHost("node Box001 driven\non input set error \"refused\"\ntransform Box001 move 1 0 0\ncall Year\n");
  EXPECT_EQ(0, run.status) << run.errors;
  const std::vector<std::string> lines = run.lines();
  ASSERT_EQ(5u, lines.size()) << run.transcript;
  EXPECT_EQ("  raise \"refused\"", lines[1]);
  EXPECT_EQ("error: refused", lines[2]);
  EXPECT_EQ("call Year() = 2027", lines[3]);
}

TEST(RunOutcomeTest, APluginThatCannotBeLoadedGivesThree) {
  const HostRun run = runHost("call Year\n", "--plugin /nonexistent/VelmoLegacyInput2027.dlc");
  EXPECT_EQ(3, run.status);
  EXPECT_TRUE(run.transcript.empty());
}

}  // namespace
