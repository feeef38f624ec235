// The hot paths at fixed counts, for counting their instructions under callgrind (count_instructions.sh
// runs it with --collect-atstart=no). Each path runs at each of its sizes twice: the measured side and its
// baseline, with the same platform work as in the benchmarks. Each side runs once uncounted first (lazy
// binding, first growth of containers), then `operations` times counted, and dumps its counts with the
// label "PATH SIZE measured|baseline"; set-up and the work between operations are not counted. Before the
// dumps of a pair the program prints "pair PATH SIZE OPERATIONS BUDGET LIMIT", BUDGET being "ratio" (the
// measured side's instructions over the baseline's), "own" (the measured side's instructions beyond the
// baseline's, per operation) or "none".
//
// Without valgrind's headers the counting macros are missing: the program then runs nothing and says so.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define VLXR_CAN_COUNT 1
#endif

#include <benchmark/benchmark.h>
#include <hostctl/host_control.h>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "font_scene.h"
#include "interception_scene.h"
#include "pose_scene.h"

namespace {

#ifdef VLXR_CAN_COUNT

enum class Side { measured, baseline };

const char* sideName(Side side) { return side == Side::measured ? "measured" : "baseline"; }

void announcePair(const char* path, int size, int operations, const char* budget, double limit) {
  std::printf("pair %s %d %d %s %g\n", path, size, operations, budget, limit);
  std::fflush(stdout);
}

// Runs `work` once uncounted, then `operations` times counted, with `between` uncounted after each run, and
// dumps the counts under the label "PATH SIZE SIDE". Each run starts on a trimmed C heap: what an
// allocation costs depends on what was freed before, so both sides allocate from the same state.
template <class Work, class Between>
void count(const char* path, int size, Side side, int operations, Work&& work, Between&& between) {
  work();
  between();
  malloc_trim(0);
  CALLGRIND_ZERO_STATS;
  for (int operation = 0; operation < operations; ++operation) {
    CALLGRIND_TOGGLE_COLLECT;
    work();
    CALLGRIND_TOGGLE_COLLECT;
    between();
    malloc_trim(0);
  }
  const std::string label = std::string(path) + " " + std::to_string(size) + " " + sideName(side);
  CALLGRIND_DUMP_STATS_AT(label.c_str());
}

template <class Work>
void count(const char* path, int size, Side side, int operations, Work&& work) {
  count(path, size, side, operations, work, [] {});
}

// Per operation: one message retrieved; the bound bridge's hook against the pass-through hook, with
// `baselineWork` after each retrieval.
template <class AfterBind, class BaselineWork>
void countHook(bench::HookScene& scene, const char* path, int size, const std::vector<MSG>& messages, int rounds,
               const char* budget, double limit, AfterBind&& afterBind, BaselineWork&& baselineWork) {
  const int operations = rounds * static_cast<int>(messages.size());
  announcePair(path, size, operations, budget, limit);
  scene.bind();
  afterBind();
  count(path, size, Side::measured, rounds, [&] { bench::retrieveMessages(scene.target(), messages, [] {}); });
  scene.unbind();
  HHOOK hook = SetWindowsHookExW(WH_GETMESSAGE, bench::passThroughHook, nullptr, GetCurrentThreadId());
  count(path, size, Side::baseline, rounds, [&] { bench::retrieveMessages(scene.target(), messages, baselineWork); });
  UnhookWindowsHookEx(hook);
}

void countUninterestingMessages() {
  bench::HookScene scene;
  countHook(scene, "hook-uninteresting", 0, bench::uninterestingMessages, 1000, "own", 100, [] {}, [] {});
}

void countMouseMoves() {
  const std::vector<MSG> moves{{nullptr, WM_MOUSEMOVE, 0, MAKELPARAM(10, 10), 0, {}}};
  bench::HookScene scene;
  countHook(scene, "hook-mouse-move", 0, moves, 1000, "own", 64, [] {}, [] {});
}

void countGatedKeyPress(int entries) {
  bench::HookScene scene;
  HACCEL table = bench::HookScene::fillShortcutTable(entries);
  std::vector<ACCEL> copy(static_cast<size_t>(entries));
  countHook(
      scene, "gated-key", entries, bench::gatedKeyPress, 500, entries == 200 ? "ratio" : "none", 2.0,
      [&] { scene.setProperty(L"NativeShortcuts", true); },
      [&] {
        const int count = CopyAcceleratorTableW(table, nullptr, 0);
        benchmark::DoNotOptimize(CopyAcceleratorTableW(table, copy.data(), count));
      });
}

// Per operation: one message sent.
void countSubclassProcedure(int tracked) {
  const bench::TrackedWindowsScene scene(tracked);
  constexpr int rounds = 1000;
  announcePair("subclass", tracked, rounds * static_cast<int>(bench::trackBarMessages.size()), "ratio", 1.10);
  count("subclass", tracked, Side::measured, rounds, [&] { bench::sendMessages(scene.target(), bench::trackBarMessages); });
  count("subclass", tracked, Side::baseline, rounds, [&] { bench::sendMessages(scene.twin(), bench::trackBarMessages); });
}

// Per operation: one apply pass over the dialog.
void countApplyPass(int controls) {
  bench::FontScene scene(controls);
  constexpr int passes = 3;
  announcePair("apply-pass", controls, passes, controls == 2000 ? "ratio" : "none", 1.2);
  count("apply-pass", controls, Side::measured, passes, [&] { scene.apply(); }, [&] { scene.stop(); });
  count("apply-pass", controls, Side::baseline, passes, [&] { scene.bareApply(); }, [&] { scene.bareStop(); });
}

// Per operation: one capture.
void countCapturePose(int nodes) {
  bench::PoseScene scene(nodes);
  constexpr int captures = 10;
  announcePair("capture-pose", nodes, captures, nodes == 100 ? "ratio" : "none", 1.5);
  count("capture-pose", nodes, Side::measured, captures, [&] { scene.capture(); }, [&] { scene.tidy(); });
  count("capture-pose", nodes, Side::baseline, captures, [&] { scene.bareCapture(); }, [&] { scene.tidy(); });
}

#endif

}  // namespace

// With arguments, only the paths named (for profiling one of them).
int main(int argc, char** argv) {
#ifdef VLXR_CAN_COUNT
  const std::vector<std::string> chosen(argv + 1, argv + argc);
  auto runs = [&](const char* path) { return chosen.empty() || std::ranges::find(chosen, path) != chosen.end(); };
  if (runs("hook-uninteresting")) countUninterestingMessages();
  if (runs("hook-mouse-move")) countMouseMoves();
  if (runs("gated-key"))
    for (int entries : {10, 200, 2000}) countGatedKeyPress(entries);
  if (runs("subclass"))
    for (int tracked : {3, 10, 100}) countSubclassProcedure(tracked);
  if (runs("apply-pass"))
    for (int controls : {100, 1000, 2000}) countApplyPass(controls);
  if (runs("capture-pose"))
    for (int nodes : {10, 100, 1000}) countCapturePose(nodes);
  return 0;
#else
  (void)argc;
  (void)argv;
  std::puts("built without valgrind's headers (valgrind/callgrind.h): nothing to count");
  return 1;
#endif
}
