// Answers that act while the plug-in waits for them: answers kept to one nesting depth, input run from an
// answer (its events nest in the answer's), the message loop pumped for the mouse or the keys alone,
// the host's Escape checking set, and LibShutdown from inside an event.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host_process.h"

namespace {

constexpr const char* bound =
    "ui default\naccelerator shortcuts K 40015\naccelerator shortcuts Ctrl+K 40138\ncall Start window:main\n"
    "set NativeShortcuts true\nfocus viewport1\n";

TEST(NestedAnswersTest, AnInputAnswerNestsItsEventsAndDepthPicksTheAnswersThatRun) {
  const HostRun run = runHost(std::string(bound) +
                              "on event 5 depth 1 input key Ctrl+K\n"
                              "on event 5 depth 2 get NativeCommand\n"
                              "key K\n");
  EXPECT_EQ(0, run.status) << run.errors;
  EXPECT_EQ((std::vector<std::string>{"call Start(window:main) = true", "set NativeShortcuts true",
                                      "event 5 (shortcut) NativeCommand=40015",
                                      "  event 5 (shortcut) NativeCommand=40138", "    get NativeCommand = 40138",
                                      "end: every expectation held, plug-in shut down"}),
            run.lines());
}

// A once answer runs for the first call at its depth only: the queued key raises the same event again,
// which then finds it used.
TEST(NestedAnswersTest, AOnceAnswerRunsForTheFirstCallOnly) {
  const HostRun run = runHost(std::string(bound) + "on event 5 depth 1 once queue key K\nkey K\n");
  EXPECT_EQ(0, run.status) << run.errors;
  EXPECT_EQ((std::vector<std::string>{"call Start(window:main) = true", "set NativeShortcuts true",
                                      "event 5 (shortcut) NativeCommand=40015", "event 5 (shortcut) NativeCommand=40015",
                                      "end: every expectation held, plug-in shut down"}),
            run.lines());
}

// A notification posted from the answer is dispatched by a pump of everything, inside the event; a pump of
// the mouse or of the keys alone leaves it queued for the step's own loop.
TEST(NestedAnswersTest, PumpingTheMouseOrTheKeysAloneLeavesOtherMessagesQueued) {
  const struct {
    const char* pump;
    const char* notification;
  } cases[] = {{"pump", "  event 6 (error notification) PickError=\"\" ShortcutError=\"\""},
               {"pump mouse", "event 6 (error notification) PickError=\"\" ShortcutError=\"\""},
               {"pump keys", "event 6 (error notification) PickError=\"\" ShortcutError=\"\""}};
  for (const auto& pumped : cases) {
    const HostRun run = runHost(std::string(bound) + "on event 5 depth 1 call Post\non event 5 depth 1 " +
                                pumped.pump + "\nkey K\n");
    EXPECT_EQ(0, run.status) << run.errors;
    ASSERT_LE(6u, run.lines().size()) << run.transcript;
    EXPECT_EQ(pumped.notification, run.lines()[4]) << pumped.pump;
  }
}

// Queued input is handled by whatever pumps next: the answer's own pump of the mouse, or the step's loop.
TEST(NestedAnswersTest, QueuedInputWaitsForThePumpThatTakesIt) {
  const HostRun pumped = runHost(std::string(bound) + "on event 5 depth 1 queue click button\n"
                                                      "on event 5 depth 1 pump mouse\nkey K\n");
  EXPECT_EQ(0, pumped.status) << pumped.errors;
  ASSERT_LE(4u, pumped.lines().size()) << pumped.transcript;
  EXPECT_EQ("  event 4 (button command)", pumped.lines()[3]);
  const HostRun waiting = runHost(std::string(bound) + "on event 5 depth 1 queue click button\nkey K\n");
  EXPECT_EQ(0, waiting.status) << waiting.errors;
  ASSERT_LE(4u, waiting.lines().size()) << waiting.transcript;
  EXPECT_EQ("event 4 (button command)", waiting.lines()[3]);
}

// Inside the event, as script would; the event's script-call frame gives back what was in force outside.
TEST(NestedAnswersTest, EscapeSetsTheHostsEscapeCheckingForTheEvent) {
  const HostRun run = runHost(std::string(bound) + "on event 5 escape off\nkey K\nexpect escape on\n");
  EXPECT_EQ(0, run.status) << run.errors << run.transcript;
  EXPECT_EQ("  escape off", run.lines()[3]);
}

TEST(NestedAnswersTest, AShutdownAnswerShutsThePluginDownAndEndsTheRun) {
  const HostRun run = runHost(std::string(bound) + "on event 5 depth 1 input key Ctrl+K\n"
                                                   "on event 5 depth 2 shutdown\n"
                                                   "key K\n"
                                                   "call ClientCount\n");
  EXPECT_EQ(0, run.status) << run.errors;
  EXPECT_EQ((std::vector<std::string>{"call Start(window:main) = true", "set NativeShortcuts true",
                                      "event 5 (shortcut) NativeCommand=40015",
                                      "  event 5 (shortcut) NativeCommand=40138", "    shutdown",
                                      "end: every expectation held, plug-in shut down"}),
            run.lines());
}

// An answer whose values the host heap refuses fails its event as script that ran out of memory would.
TEST(NestedAnswersTest, AHeapRefusalInAnAnswerFailsItsEventAsScript) {
  const HostRun run = runHost(std::string(bound) + "on event 5 input fail HostHeap 1\non event 5 get ClientCount\n"
                                                   "key K\ncall ClientCount\nexpect result 1\n");
  EXPECT_EQ(0, run.status) << run.errors << run.transcript;
  const std::vector<std::string> lines = run.lines();
  EXPECT_NE(lines.end(), std::find(lines.begin(), lines.end(), "log [t] C++ bridge HostScript event failed msg=0 wp=0"))
      << run.transcript;
}

}  // namespace
