// The bridge's message hook per retrieved message, against a pass-through hook in the same run. Each
// batch posts messages to a host window and retrieves them (PeekMessageW with PM_REMOVE), which runs the
// installed hook once per message. The counter "ratio" is the bound bridge's time over the pass-through
// hook's; "extraAllocations" counts the allocations the bound batches made beyond the pass-through ones,
// which must be none.
//
// With pick locks in force, the batch adds a left press and release in a viewport on the locked node: the
// press is judged in full (command mode, selection hit test, node pick) and swallowed with its release,
// where the pass-through hook lets the viewport process both.
//
// The subclass procedure is timed on messages sent to a track bar that the bridge tracks, against the same
// messages sent to a twin track bar with a pass-through subclass procedure, in the same binding: a paint and
// a mouse move without an armed drag.
//
// The gated key press compares a key press that passes every cheap test of the shortcut gate (so that
// the shortcut table's accelerators are copied and scanned, finding no gated command) with the same
// retrieval under the pass-through hook plus a copy of that accelerator table.
#include <windows.h>
#include <commctrl.h>

#include <benchmark/benchmark.h>
#include <hostctl/default_host_ui.h>
#include <hostctl/heap_statistics.h>
#include <hostctl/host_ui.h>
#include <hostctl/host_windows.h>
#include <hostctl/script_calls.h>
#include <hostctl/scene.h>
#include <win32_desktop.h>

#include <chrono>
#include <optional>
#include <vector>

#include "bench_support.h"
#include "operator_new_count.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int messagesPerBatch = 256;
constexpr DWORD shortcutTable = 0x39F804F6;
constexpr int acceleratorCount = 200;

std::size_t allocationsSoFar() { return hostctl::hostHeapAllocationCount() + operatorNewCount(); }

LRESULT CALLBACK passThroughHook(int code, WPARAM wParam, LPARAM lParam) {
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK passThroughSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  return DefSubclassProc(window, message, wParam, lParam);
}

// The plug-in loaded into a fresh host with the default host user interface.
class HookScene {
 public:
  HookScene() {
    win32ctl::resetDesktop();
    bench::loadPlugin(module_);
    desktop_.emplace();
    ui_ = hostctl::buildDefaultHostUi(*desktop_);
    bridge_ = bench::bridgeInterface();
  }

  ~HookScene() {
    module_.reset();
    desktop_.reset();
    hostctl::resetHost();
    win32ctl::resetDesktop();
  }

  HookScene(const HookScene&) = delete;
  HookScene& operator=(const HookScene&) = delete;

  HWND target() const { return ui_.viewports[0]; }
  const hostctl::DefaultHostUi& ui() const { return ui_; }
  hostctl::HostDesktop& desktop() { return *desktop_; }

  void bind() {
    hostctl::callFunction(bridge_, L"Start", {IntegerPtr::intern(reinterpret_cast<INT_PTR>(ui_.main))});
  }
  void unbind() { hostctl::callFunction(bridge_, L"Dispose", {}); }
  void call(const MCHAR* function, std::initializer_list<Value*> arguments) {
    hostctl::callFunction(bridge_, function, arguments);
  }
  void setProperty(const MCHAR* name, bool value) {
    hostctl::setProperty(bridge_, name, value ? static_cast<Value*>(&true_value) : &false_value);
  }

 private:
  std::optional<hostctl::PluginModule> module_;
  std::optional<hostctl::HostDesktop> desktop_;
  hostctl::DefaultHostUi ui_;
  FPInterface* bridge_ = nullptr;
};

// Posts and retrieves `messages`, the whole list `messagesPerBatch` times over.
template <class PerMessage>
Clock::duration retrieveBatch(HWND window, const std::vector<MSG>& messages, PerMessage&& perMessage) {
  const Clock::time_point start = Clock::now();
  for (int round = 0; round < messagesPerBatch; ++round) {
    for (const MSG& message : messages) {
      PostMessageW(window, message.message, message.wParam, message.lParam);
      MSG retrieved{};
      PeekMessageW(&retrieved, window, 0, 0, PM_REMOVE);
      perMessage();
      benchmark::DoNotOptimize(retrieved);
    }
  }
  return Clock::now() - start;
}

// Times the batches of a bound bridge (prepared by `afterBind`) and of the pass-through hook (with
// `baselineWork` after each retrieval), alternately in each iteration; binding is not timed.
template <class AfterBind, class BaselineWork>
void compare(benchmark::State& state, HookScene& scene, const std::vector<MSG>& messages, AfterBind&& afterBind,
             BaselineWork&& baselineWork, bool allocationFree) {
  // One untimed round first, so that one-time growth of the layer's and the host's containers is not
  // counted against either side.
  scene.bind();
  afterBind();
  retrieveBatch(scene.target(), messages, [] {});
  scene.unbind();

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

    HHOOK hook = SetWindowsHookExW(WH_GETMESSAGE, passThroughHook, nullptr, GetCurrentThreadId());
    before = allocationsSoFar();
    baseline += retrieveBatch(scene.target(), messages, baselineWork);
    extraAllocations -= static_cast<double>(allocationsSoFar() - before);
    UnhookWindowsHookEx(hook);
  }
  state.SetItemsProcessed(state.iterations() * messagesPerBatch * static_cast<int64_t>(messages.size()));
  state.counters["ratio"] = std::chrono::duration<double>(measured) / std::chrono::duration<double>(baseline);
  if (!allocationFree) return;
  state.counters["extraAllocations"] = extraAllocations;
  if (extraAllocations > 0) state.SkipWithError("the hook allocated");
}

void commonMessages(benchmark::State& state) {
  HookScene scene;
  const std::vector<MSG> messages{{nullptr, WM_MOUSEMOVE, 0, MAKELPARAM(10, 10), 0, {}},
                                  {nullptr, WM_PAINT, 0, 0, 0, {}},
                                  {nullptr, WM_TIMER, 1, 0, 0, {}}};
  compare(state, scene, messages, [] {}, [] {}, true);
}

void gatedKeyPress(benchmark::State& state) {
  HookScene scene;
  hostctl::setActionTable(shortcutTable, std::vector<ACCEL>(acceleratorCount, ACCEL{FVIRTKEY, 'Q', 1}));
  HACCEL table = GetCOREInterface()->GetActionManager()->FindTable(shortcutTable)->GetHAccel();
  std::vector<ACCEL> copy(acceleratorCount);
  const std::vector<MSG> messages{{nullptr, WM_KEYDOWN, 'K', 1, 0, {}}};
  // The gate allocates its copy of the table for each press, as the baseline does not: no allocation check.
  compare(
      state, scene, messages, [&] { scene.setProperty(L"NativeShortcuts", true); },
      [&] {
        const int count = CopyAcceleratorTableW(table, nullptr, 0);
        benchmark::DoNotOptimize(CopyAcceleratorTableW(table, copy.data(), count));
      },
      false);
}

void messagesWithPickLocks(benchmark::State& state) {
  HookScene scene;
  INode* node = hostctl::createNode(L"Locked");
  hostctl::placeNode(scene.target(), node, RECT{150, 100, 250, 200});
  const std::wstring handles = std::to_wstring(Animatable::GetHandleByAnim(node));
  const std::vector<MSG> messages{{nullptr, WM_MOUSEMOVE, 0, MAKELPARAM(10, 10), 0, {}},
                                  {nullptr, WM_PAINT, 0, 0, 0, {}},
                                  {nullptr, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(200, 150), 0, {}},
                                  {nullptr, WM_LBUTTONUP, 0, MAKELPARAM(200, 150), 0, {}}};
  compare(
      state, scene, messages,
      [&] {
        ScopedValueLocals arguments(2);
        arguments[0] = new String(L"bench");
        arguments[1] = new String(handles.c_str());
        scene.call(L"SetPickLocks", {arguments[0], arguments[1]});
      },
      [] {}, true);
}

// Sends each message `messagesPerBatch` times.
Clock::duration sendBatch(HWND window, const std::vector<MSG>& messages) {
  const Clock::time_point start = Clock::now();
  for (int round = 0; round < messagesPerBatch; ++round)
    for (const MSG& message : messages)
      benchmark::DoNotOptimize(SendMessageW(window, message.message, message.wParam, message.lParam));
  return Clock::now() - start;
}

void trackedWindowMessages(benchmark::State& state) {
  HookScene scene;
  scene.bind();
  const HWND tracked = scene.ui().trackBars[0];
  const HWND untracked = scene.desktop().window(scene.ui().main, hostctl::trackBarClass);
  SetWindowSubclass(untracked, passThroughSubclass, 1, 0);
  const std::vector<MSG> messages{{nullptr, WM_PAINT, 0, 0, 0, {}},
                                  {nullptr, WM_MOUSEMOVE, 0, MAKELPARAM(10, 10), 0, {}}};
  sendBatch(tracked, messages);
  sendBatch(untracked, messages);
  Clock::duration measured{};
  Clock::duration baseline{};
  double extraAllocations = 0;
  for (auto _ : state) {
    std::size_t before = allocationsSoFar();
    measured += sendBatch(tracked, messages);
    extraAllocations += static_cast<double>(allocationsSoFar() - before);
    before = allocationsSoFar();
    baseline += sendBatch(untracked, messages);
    extraAllocations -= static_cast<double>(allocationsSoFar() - before);
  }
  scene.unbind();
  state.SetItemsProcessed(state.iterations() * messagesPerBatch * static_cast<int64_t>(messages.size()));
  state.counters["ratio"] = std::chrono::duration<double>(measured) / std::chrono::duration<double>(baseline);
  state.counters["extraAllocations"] = extraAllocations;
  if (extraAllocations > 0) state.SkipWithError("the subclass procedure allocated");
}

}  // namespace

BENCHMARK(commonMessages);
BENCHMARK(messagesWithPickLocks);
BENCHMARK(gatedKeyPress);
BENCHMARK(trackedWindowMessages);
BENCHMARK_MAIN();
