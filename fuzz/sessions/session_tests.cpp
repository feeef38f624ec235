// The random sessions' own machinery: each invariant names itself when the state it guards is broken,
// a run's outcome is told apart (clean, a finding, the script's own re-posting loop, a scenario error),
// shrinking keeps the failure, and generated sessions are valid and the same for the same seed.
#include <gtest/gtest.h>
#include <hostctl/host_ui.h>
#include <win32_control.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "bridge/native_bridge.h"
#include "bridge_interface.h"
#include "plugin_fixture.h"
#include "scenario_parser.h"
#include "session_generator.h"
#include "session_invariants.h"
#include "session_progress.h"
#include "session_run.h"
#include "session_shrinker.h"
#include "step_kinds.h"

namespace {

NativeBridge& loadedBridge() { return *static_cast<NativeBridge*>(bridgeInterface()); }

// Breaks one thing after the scenario's last step, asks the invariants, and puts the thing back so that
// the plug-in shuts down cleanly.
struct Breakage {
  const char* name;
  std::function<void(NativeBridge&)> breakIt;
  std::function<void(NativeBridge&)> repair;
  std::string invariant;
};

// The case by its name, for the test list (not its bytes, which hold addresses).
void PrintTo(const Breakage& breakage, std::ostream* out) { *out << breakage.name; }

class BreakingObserver : public RunObserver {
 public:
  explicit BreakingObserver(const Breakage& breakage) : breakage_(breakage) {}

  void stepDone(ScenarioRun& run, const Step& step) override {
    invariants_.stepDone(run, step);
    if (step.kind != "pump") return;
    NativeBridge& bridge = loadedBridge();
    breakage_.breakIt(bridge);
    try {
      invariants_.stepDone(run, step);
    } catch (const std::runtime_error&) {
    }
    breakage_.repair(bridge);
  }
  std::vector<std::string> shutDown(ScenarioRun& run) override { return invariants_.shutDown(run); }

  std::string broken() const { return invariants_.violation() ? invariants_.violation()->invariant : "(nothing)"; }

 private:
  const Breakage& breakage_;
  SessionInvariants invariants_;
};

const Breakage breakages[] = {
    {"CallDepth", [](NativeBridge& b) { b.nativeCallDepth = 2; }, [](NativeBridge& b) { b.nativeCallDepth = 0; },
     "native call depth not 0"},
    {"EscapeOff", [](NativeBridge&) { escape_enabled = 0; }, [](NativeBridge&) { escape_enabled = 1; },
     "Escape checking off"},
    {"GestureOnAStoppedBridge",
     [](NativeBridge& b) {
       b.stopped = true;
       b.gestureEscapeActive = true;
     },
     [](NativeBridge& b) {
       b.stopped = false;
       b.gestureEscapeActive = false;
     },
     "gesture escape on a stopped bridge"},
    {"GestureEndPending", [](NativeBridge& b) { b.gestureEndRequested = true; },
     [](NativeBridge& b) { b.gestureEndRequested = false; }, "gesture end left pending"},
    {"SceneRedrawSuspended", [](NativeBridge&) { GetCOREInterface()->DisableSceneRedraw(); },
     [](NativeBridge&) { GetCOREInterface()->EnableSceneRedraw(); }, "scene redraw unbalanced"},
    {"CompletionRedrawResumedTwice", [](NativeBridge& b) { b.comRedrawSuspended = true; },
     [](NativeBridge& b) { b.comRedrawSuspended = false; }, "scene redraw unbalanced"},
    {"MacroRecorderSuspended", [](NativeBridge&) { GetCOREInterface()->GetMacroRecorder()->Disable(); },
     [](NativeBridge&) { GetCOREInterface()->GetMacroRecorder()->Enable(); }, "macro recorder unbalanced"},
    {"StuckFlag", [](NativeBridge& b) { b.trackEditPosted = true; }, [](NativeBridge& b) { b.trackEditPosted = false; },
     "posted flag stuck: trackEditPosted"},
    {"ClientsGone", [](NativeBridge& b) { b.clients.clear(); }, [](NativeBridge& b) { b.clients.insert(L"restored"); },
     "clients and stopped disagree"},
    {"HookRemovedBehindTheBridge",
     [](NativeBridge& b) { UnhookWindowsHookEx(b.messageHook); },
     [](NativeBridge& b) { b.messageHook = nullptr; }, "hooks disagree"},
    {"ExceptionOutOfACallback",
     [](NativeBridge&) {
       try {
         EnumWindows([](HWND, LPARAM) -> BOOL { throw std::runtime_error("escaped"); }, 0);
       } catch (const std::runtime_error&) {
       }
     },
     [](NativeBridge&) { win32ctl::reset(); }, "exception out of a callback"},
};

class InvariantTest : public ::testing::TestWithParam<Breakage> {};

TEST_P(InvariantTest, NamesWhatBroke) {
  const Breakage& breakage = GetParam();
  std::ostringstream transcript;
  Transcript records(transcript, TranscriptFormat::text);
  BreakingObserver observer(breakage);
  {
    ScenarioRun run(pluginPath(), records);
    run.setObserver(&observer);
    run.run(parseScenario("invariants", "ui default\ncall Start window:main\npump\n"));
  }
  EXPECT_EQ(breakage.invariant, observer.broken()) << transcript.str();
  EXPECT_EQ(std::string::npos, transcript.str().find("FAILED")) << "the repair leaves nothing behind";
}

INSTANTIATE_TEST_SUITE_P(Breakages, InvariantTest, ::testing::ValuesIn(breakages),
                         [](const auto& param) { return std::string(param.param.name); });

// Invariants that find the bridge's nesting count left raised after the session's last step.
class RaisedDepth : public SessionInvariants {
 public:
  void stepDone(ScenarioRun& run, const Step& step) override {
    if (step.kind == "pump") loadedBridge().nativeCallDepth = 1;
    SessionInvariants::stepDone(run, step);
  }
  std::vector<std::string> shutDown(ScenarioRun& run) override {
    loadedBridge().nativeCallDepth = 0;
    return SessionInvariants::shutDown(run);
  }
};

// Invariants that find a gesture escape still active after LibShutdown.
class GestureLeftActive : public SessionInvariants {
 public:
  std::vector<std::string> shutDown(ScenarioRun& run) override {
    NativeBridge& bridge = loadedBridge();
    bridge.gestureEscapeActive = true;
    std::vector<std::string> left = SessionInvariants::shutDown(run);
    bridge.gestureEscapeActive = false;
    return left;
  }
};

TEST(SessionRunTest, ABrokenInvariantIsAFindingNamedByTheInvariant) {
  std::ostringstream transcript;
  const std::vector<std::string> lines{"ui default", "call Start window:main", "pump", "call Year"};
  RaisedDepth raised;
  const SessionResult during = runSession(lines, "session", pluginPath(), transcript, raised);
  EXPECT_EQ(SessionOutcome::finding, during.outcome);
  EXPECT_EQ("native call depth not 0", during.fault);
  EXPECT_EQ(2u, during.steps) << "the run stops at the step that broke it";

  GestureLeftActive left;
  const SessionResult after = runSession(lines, "session", pluginPath(), transcript, left);
  EXPECT_EQ(SessionOutcome::finding, after.outcome);
  EXPECT_EQ("after LibShutdown: a gesture escape is still active", after.fault);
  EXPECT_EQ(4u, after.steps);
}

SessionResult run(const std::vector<std::string>& lines) {
  std::ostringstream transcript;
  return runSession(lines, "session", pluginPath(), transcript);
}

TEST(SessionRunTest, TellsACleanRunAHangOfItsOwnAndAScenarioErrorApart) {
  const SessionResult clean = run({"ui default", "call Start window:main", "drag viewport1 10 10 50 50", "pump"});
  EXPECT_EQ(SessionOutcome::clean, clean.outcome) << clean.detail;
  EXPECT_EQ(4u, clean.steps);
  EXPECT_GT(clean.messages, 0u);

  const SessionResult hang = run({"ui default", "call Start window:main", "on event 6 call Post", "call Post", "pump"});
  EXPECT_EQ(SessionOutcome::hang, hang.outcome);

  const SessionResult mistake = run({"ui default", "click viewport9"});
  EXPECT_EQ(SessionOutcome::generatorFault, mistake.outcome);
  EXPECT_NE(std::string::npos, mistake.detail.find("no window named viewport9"));
}

TEST(SessionRunTest, AStepErrorIsAFindingNamedByItsMessage) {
  const SessionResult failed = run({"ui default", "fail CreateWindow 1", "dialog d"});
  EXPECT_EQ(SessionOutcome::finding, failed.outcome);
  EXPECT_FALSE(failed.fault.empty());
  EXPECT_EQ(std::string::npos, failed.fault.find_first_of("0123456789")) << "numbers are left out of the name";
}

TEST(ShrinkerTest, KeepsOnlyTheLinesTheFailureNeeds) {
  std::vector<std::string> lines;
  for (int index = 0; index < 40; ++index) lines.push_back("line " + std::to_string(index));
  auto needs = [](const std::vector<std::string>& candidate) {
    auto has = [&](const char* line) { return std::find(candidate.begin(), candidate.end(), line) != candidate.end(); };
    return has("line 3") && has("line 17") && has("line 39");
  };
  EXPECT_EQ((std::vector<std::string>{"line 3", "line 17", "line 39"}), shrinkLines(lines, needs));
}

TEST(GeneratorTest, CoversTheStepTableAndGivesTheSameValidSessionForTheSameSeed) {
  EXPECT_TRUE(stepKindsNotGenerated().empty());
  for (std::uint64_t seed = 0; seed < 200; ++seed) {
    const std::vector<std::string> lines = generateSession(seed);
    EXPECT_EQ(lines, generateSession(seed));
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    EXPECT_NO_THROW(checkSteps(parseScenario("generated", text))) << seed;
  }
  EXPECT_NE(generateSession(1), generateSession(2));
}

TEST(ProgressTest, ALineGivesTheSessionsStepsAndRate) {
  EXPECT_EQ("1200 of 200000 sessions, 45310 steps in 42 s, 28.6 sessions/s",
            progressLine(1200, 200000, 45310, std::chrono::milliseconds(42000)));
  EXPECT_EQ("7 sessions, 90 steps in 0 s, 0.0 sessions/s", progressLine(7, std::nullopt, 90, std::chrono::seconds(0)));
}

// The report writes a line at each interval with the counts then, and none once it is gone.
TEST(ProgressTest, TheReportWritesTheCountsEveryInterval) {
  ProgressCounters counters;
  std::ostringstream out;
  {
    const ProgressReport report(counters, 10, out, std::chrono::milliseconds(20));
    counters.sessions = 3;
    counters.steps = 40;
    std::this_thread::sleep_for(std::chrono::milliseconds(70));
  }
  const std::string written = out.str();
  EXPECT_NE(std::string::npos, written.find("vlxr-sessions: 3 of 10 sessions, 40 steps in 0 s, ")) << written;
  EXPECT_EQ('\n', written.back());
}

}  // namespace
