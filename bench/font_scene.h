// A dialog of `controlCount` controls of three font classes in a host with the plug-in loaded, and what
// the apply pass and FontStop ask of the platform there, for the benchmarks and the instruction counts.
#pragma once

#include <windows.h>

#include <hostctl/host_desktop.h>
#include <hostctl/plugin_loader.h>

#include "bench_support.h"

#include <optional>
#include <vector>

namespace bench {

class FontScene {
 public:
  explicit FontScene(int controlCount);
  ~FontScene();

  FontScene(const FontScene&) = delete;
  FontScene& operator=(const FontScene&) = delete;

  // FontApply of the dialog and FontStop, invoked as the host invokes bridge functions.
  void apply();
  void stop();

  // The baselines: exactly the SendMessageTimeoutW calls that a first apply pass makes (WM_GETFONT and
  // WM_SETFONT with the UI font for every control), and those that the stop after it makes (WM_GETFONT and
  // WM_SETFONT with the dialog font back), with the same flags and time-out.
  void bareApply();
  void bareStop();

  // True when no control shows the dialog font any more, as after apply or bareApply: the measured pass
  // did reach every control.
  bool everyControlChanged() const;

 private:
  void bareMessages(HFONT font);

  std::optional<hostctl::PluginModule> module_;
  std::optional<hostctl::HostDesktop> desktop_;
  HWND dialog_ = nullptr;
  std::vector<HWND> controls_;
  HFONT bareFont_ = nullptr;
  std::optional<BridgeCall> apply_;
  std::optional<BridgeCall> stop_;
};

}  // namespace bench
