// An apply pass (FontApply) and FontStop over a dialog of 2000 controls, called from script, each against
// the bare SendMessageTimeoutW calls it makes (WM_GETFONT and WM_SETFONT for every control) in the same
// run. The counter "ratio" is the operation's time over the bare calls' time.
#include <benchmark/benchmark.h>
#include <hostctl/host_control.h>
#include <hostctl/host_desktop.h>
#include <hostctl/plugin_loader.h>
#include <hostctl/script_calls.h>
#include <win32_desktop.h>

#include <optional>
#include <vector>

#include "bench_support.h"

namespace {

constexpr int controlCount = 2000;
constexpr UINT fontMessageTimeout = 50;

// A host with the plug-in loaded and a dialog whose 2000 controls are of three font classes.
class FontScene {
 public:
  FontScene() {
    win32ctl::resetDesktop();
    bench::loadPlugin(module_);
    desktop_.emplace();
    dialog_ = desktop_->dialog(L"Tool");
    for (const wchar_t* className : {L"Static", L"Edit", L"CustButton"}) {
      const std::vector<HWND> made = desktop_->controls(dialog_, className, controlCount / 3 + 1);
      controls_.insert(controls_.end(), made.begin(), made.end());
    }
    controls_.resize(controlCount);
    bareFont_ = CreateFontW(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Microsoft YaHei UI");
    locals_.emplace(localCount);
    (*locals_)[dialogLocal] = IntegerPtr::intern(reinterpret_cast<INT_PTR>(dialog_));
  }

  ~FontScene() {
    DeleteObject(bareFont_);
    locals_.reset();
    desktop_.reset();
    module_.reset();
    hostctl::resetHost();
    win32ctl::resetDesktop();
  }

  FontScene(const FontScene&) = delete;
  FontScene& operator=(const FontScene&) = delete;

  void apply() { hostctl::callFunction(bench::bridgeInterface(), L"FontApply", {(*locals_)[dialogLocal]}); }
  void stop() { hostctl::callFunction(bench::bridgeInterface(), L"FontStop", {}); }

  // What a first pass asks of the controls, and what the stop after it asks.
  void bareApply() { bareMessages(bareFont_); }
  void bareStop() { bareMessages(desktop_->dialogFont()); }

 private:
  enum Local { dialogLocal, localCount };

  void bareMessages(HFONT font) {
    for (HWND control : controls_) {
      DWORD_PTR current = 0;
      SendMessageTimeoutW(control, WM_GETFONT, 0, 0, SMTO_ABORTIFHUNG, fontMessageTimeout, &current);
      DWORD_PTR result = 0;
      SendMessageTimeoutW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), 1, SMTO_ABORTIFHUNG, fontMessageTimeout,
                          &result);
      benchmark::DoNotOptimize(current);
    }
  }

  std::optional<hostctl::PluginModule> module_;
  std::optional<hostctl::HostDesktop> desktop_;
  HWND dialog_ = nullptr;
  std::vector<HWND> controls_;
  HFONT bareFont_ = nullptr;
  std::optional<ScopedValueLocals> locals_;
};

void applyPass(benchmark::State& state) {
  FontScene scene;
  double operation = 0.0;
  double bare = 0.0;
  for (auto _ : state) {
    const double seconds = bench::secondsOf([&] { scene.apply(); });
    scene.stop();
    bare += bench::secondsOf([&] { scene.bareApply(); });
    scene.bareStop();
    operation += seconds;
    state.SetIterationTime(seconds);
    hostctl::collectGarbage();
  }
  bench::reportRatio(state, operation, bare);
}

void fontStop(benchmark::State& state) {
  FontScene scene;
  double operation = 0.0;
  double bare = 0.0;
  for (auto _ : state) {
    scene.apply();
    const double seconds = bench::secondsOf([&] { scene.stop(); });
    scene.bareApply();
    bare += bench::secondsOf([&] { scene.bareStop(); });
    operation += seconds;
    state.SetIterationTime(seconds);
    hostctl::collectGarbage();
  }
  bench::reportRatio(state, operation, bare);
}

}  // namespace

BENCHMARK(applyPass)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(fontStop)->UseManualTime()->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
