// The bridge's message hook and subclass procedure, each against a baseline that does the same platform
// work in the same loop, alternately in each iteration. The counter "ratio" is the measured side's time
// over the baseline's; "extraAllocations" counts the allocations the measured side made beyond the
// baseline's, which must be none.
//
// The hook: each batch posts messages to a viewport and retrieves them (PeekMessageW with PM_REMOVE),
// which runs the installed hook once per message; the baseline retrieves the same messages under a
// pass-through hook. Messages that no stage acts on; mouse moves without a drag, which the hook passes on
// after testing the message id and two flags of the bridge;
// and, with pick locks in force, a left press and release on the locked node, where the press is judged
// in full (command mode, selection hit test, node pick) and swallowed with its release while the
// pass-through hook lets the viewport process both.
//
// The gated key press (at 10, 200 and 2000 accelerators): a key press that passes every cheap test of the
// shortcut gate, so that the shortcut table is copied and scanned to its end without a match; the
// baseline retrieves it under the pass-through hook and copies the same table (CopyAcceleratorTableW
// counting it, then copying it into a buffer of its own) after each retrieval.
//
// The subclass procedure (with 3, 10 and 100 tracked windows, the target tracked last): a paint and a
// mouse move sent to the target track bar, against the same messages sent to an untracked twin track bar
// with a pass-through subclass procedure.
#include <benchmark/benchmark.h>
#include <hostctl/heap_statistics.h>
#include <hostctl/host_windows.h>
#include <hostctl/scene.h>

#include <chrono>
#include <string>
#include <vector>

#include "bench_support.h"
#include "interception_scene.h"
#include "operator_new_count.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int roundsPerBatch = 256;

std::size_t allocationsSoFar() { return hostctl::hostHeapAllocationCount() + operatorNewCount(); }

// Retrieves `messages`, the whole list `roundsPerBatch` times over.
template <class AfterEach>
Clock::duration retrieveBatch(HWND window, const std::vector<MSG>& messages, AfterEach&& afterEach) {
  const Clock::time_point start = Clock::now();
  for (int round = 0; round < roundsPerBatch; ++round) bench::retrieveMessages(window, messages, afterEach);
  return Clock::now() - start;
}

void reportComparison(benchmark::State& state, Clock::duration measured, Clock::duration baseline,
                      double extraAllocations, std::size_t messageCount, const char* allocationError) {
  state.SetItemsProcessed(state.iterations() * roundsPerBatch * static_cast<int64_t>(messageCount));
  state.counters["ratio"] = std::chrono::duration<double>(measured) / std::chrono::duration<double>(baseline);
  state.counters["extraAllocations"] = extraAllocations;
  if (extraAllocations > 0) state.SkipWithError(allocationError);
}

// Times the batches of a bound bridge (prepared by `afterBind`) and of the pass-through hook (with
// `baselineWork` after each retrieval), alternately in each iteration; binding is not timed.
template <class AfterBind, class BaselineWork>
void compareHooks(benchmark::State& state, bench::HookScene& scene, const std::vector<MSG>& messages,
                  AfterBind&& afterBind, BaselineWork&& baselineWork) {
  // One untimed round of each first, so that one-time growth of the layer's, the host's and the
  // plug-in's containers is not counted against either side.
  scene.bind();
  afterBind();
  retrieveBatch(scene.target(), messages, [] {});
  scene.unbind();
  HHOOK hook = SetWindowsHookExW(WH_GETMESSAGE, bench::passThroughHook, nullptr, GetCurrentThreadId());
  retrieveBatch(scene.target(), messages, baselineWork);
  UnhookWindowsHookEx(hook);

  Clock::duration measured{};
  Clock::duration baseline{};
  double extraAllocations = 0;
  for (auto _ : state) {
    scene.bind();
    afterBind();
    std::size_t before = allocationsSoFar();
    measured += retrieveBatch(scene.target(), messages, [] {});
    extraAllocations += static_cast<double>(allocationsSoFar() - before);
    scene.unbind();

    hook = SetWindowsHookExW(WH_GETMESSAGE, bench::passThroughHook, nullptr, GetCurrentThreadId());
    before = allocationsSoFar();
    baseline += retrieveBatch(scene.target(), messages, baselineWork);
    extraAllocations -= static_cast<double>(allocationsSoFar() - before);
    UnhookWindowsHookEx(hook);
  }
  reportComparison(state, measured, baseline, extraAllocations, messages.size(), "the hook allocated");
}

void hookUninterestingMessages(benchmark::State& state) {
  bench::HookScene scene;
  compareHooks(state, scene, bench::uninterestingMessages, [] {}, [] {});
}

void hookMouseMoves(benchmark::State& state) {
  bench::HookScene scene;
  const std::vector<MSG> moves{{nullptr, WM_MOUSEMOVE, 0, MAKELPARAM(10, 10), 0, {}}};
  compareHooks(state, scene, moves, [] {}, [] {});
}

void hookWithPickLocks(benchmark::State& state) {
  bench::HookScene scene;
  INode* node = hostctl::createNode(L"Locked");
  hostctl::placeNode(scene.target(), node, RECT{150, 100, 250, 200});
  const std::wstring handles = std::to_wstring(Animatable::GetHandleByAnim(node));
  const std::vector<MSG> messages{{nullptr, WM_MOUSEMOVE, 0, MAKELPARAM(10, 10), 0, {}},
                                  {nullptr, WM_PAINT, 0, 0, 0, {}},
                                  {nullptr, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(200, 150), 0, {}},
                                  {nullptr, WM_LBUTTONUP, 0, MAKELPARAM(200, 150), 0, {}}};
  compareHooks(
      state, scene, messages,
      [&] {
        ScopedValueLocals arguments(2);
        arguments[0] = new String(L"bench");
        arguments[1] = new String(handles.c_str());
        scene.call(L"SetPickLocks", {arguments[0], arguments[1]});
      },
      [] {});
}

void gatedKeyPress(benchmark::State& state) {
  bench::HookScene scene;
  const auto entries = static_cast<int>(state.range(0));
  HACCEL table = bench::HookScene::fillShortcutTable(entries);
  std::vector<ACCEL> copy(static_cast<size_t>(entries));
  compareHooks(
      state, scene, bench::gatedKeyPress, [&] { scene.setProperty(L"NativeShortcuts", true); },
      [&] {
        const int count = CopyAcceleratorTableW(table, nullptr, 0);
        benchmark::DoNotOptimize(CopyAcceleratorTableW(table, copy.data(), count));
      });
}

// Sends the messages `roundsPerBatch` times over.
Clock::duration sendBatch(HWND window, const std::vector<MSG>& messages) {
  const Clock::time_point start = Clock::now();
  for (int round = 0; round < roundsPerBatch; ++round) bench::sendMessages(window, messages);
  return Clock::now() - start;
}

void subclassProcedure(benchmark::State& state) {
  const bench::TrackedWindowsScene scene(static_cast<int>(state.range(0)));
  sendBatch(scene.target(), bench::trackBarMessages);
  sendBatch(scene.twin(), bench::trackBarMessages);
  Clock::duration measured{};
  Clock::duration baseline{};
  double extraAllocations = 0;
  for (auto _ : state) {
    std::size_t before = allocationsSoFar();
    measured += sendBatch(scene.target(), bench::trackBarMessages);
    extraAllocations += static_cast<double>(allocationsSoFar() - before);
    before = allocationsSoFar();
    baseline += sendBatch(scene.twin(), bench::trackBarMessages);
    extraAllocations -= static_cast<double>(allocationsSoFar() - before);
  }
  reportComparison(state, measured, baseline, extraAllocations, bench::trackBarMessages.size(),
                   "the subclass procedure allocated");
}

}  // namespace

BENCHMARK(hookUninterestingMessages);
BENCHMARK(hookMouseMoves);
BENCHMARK(hookWithPickLocks);
BENCHMARK(gatedKeyPress)->ArgName("entries")->Arg(10)->Arg(200)->Arg(2000);
BENCHMARK(subclassProcedure)->ArgName("tracked")->Arg(3)->Arg(10)->Arg(100);
BENCHMARK_MAIN();
