// The plug-in's message hook and subclass procedure at work in a host with the plug-in loaded, with the
// pass-through hook and subclass procedure that their baselines run, for the benchmarks and the instruction
// counts.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <hostctl/default_host_ui.h>
#include <hostctl/host_desktop.h>
#include <hostctl/plugin_loader.h>

#include <hostsdk/hostsdk.h>

#include <initializer_list>
#include <optional>
#include <vector>

namespace bench {

// The baselines' hook and subclass procedure: each passes every call straight on.
LRESULT CALLBACK passThroughHook(int code, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK passThroughSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR);

// Posts each message to `window` and retrieves it with PeekMessageW and PM_REMOVE, which runs the
// thread's hooks once per message; `afterEach` runs after each retrieval.
template <class AfterEach>
void retrieveMessages(HWND window, const std::vector<MSG>& messages, AfterEach&& afterEach) {
  for (const MSG& message : messages) {
    PostMessageW(window, message.message, message.wParam, message.lParam);
    MSG retrieved{};
    PeekMessageW(&retrieved, window, 0, 0, PM_REMOVE);
    afterEach();
  }
}

// Sends each message to `window`.
void sendMessages(HWND window, const std::vector<MSG>& messages);

// The plug-in loaded into a fresh host with the default host user interface; the bridge binds to its main
// window on bind().
class HookScene {
 public:
  HookScene();
  ~HookScene();

  HookScene(const HookScene&) = delete;
  HookScene& operator=(const HookScene&) = delete;

  // The first viewport: the window that the messages are posted to.
  HWND target() const { return ui_.viewports[0]; }
  const hostctl::DefaultHostUi& ui() const { return ui_; }
  hostctl::HostDesktop& desktop() { return *desktop_; }

  // Start with the main window, and Dispose.
  void bind();
  void unbind();
  void call(const MCHAR* function, std::initializer_list<Value*> arguments);
  void setProperty(const MCHAR* name, bool value);

  // The shortcut table from now on has `count` accelerators of a key that no message of the benchmarks
  // presses, and its accelerator handle is returned.
  static HACCEL fillShortcutTable(int count);

 private:
  std::optional<hostctl::PluginModule> module_;
  std::optional<hostctl::HostDesktop> desktop_;
  hostctl::DefaultHostUi ui_;
  FPInterface* bridge_ = nullptr;
};

// A key press that the shortcut gate looks up in full: NativeShortcuts on, the key typed into a viewport
// (no text window), the shortcut table copied and scanned to its end without a match.
inline const std::vector<MSG> gatedKeyPress{{nullptr, WM_KEYDOWN, 'K', 1, 0, {}}};

// Messages that no stage of the hook acts on.
inline const std::vector<MSG> uninterestingMessages{{nullptr, WM_PAINT, 0, 0, 0, {}}, {nullptr, WM_TIMER, 1, 0, 0, {}}};

// A main window whose `trackedCount` track bars the bound bridge tracks, the target last of them, and an
// untracked twin track bar with the pass-through subclass procedure.
class TrackedWindowsScene {
 public:
  explicit TrackedWindowsScene(int trackedCount);
  ~TrackedWindowsScene();

  TrackedWindowsScene(const TrackedWindowsScene&) = delete;
  TrackedWindowsScene& operator=(const TrackedWindowsScene&) = delete;

  HWND target() const { return target_; }
  HWND twin() const { return twin_; }

 private:
  std::optional<hostctl::PluginModule> module_;
  std::optional<hostctl::HostDesktop> desktop_;
  HWND target_ = nullptr;
  HWND twin_ = nullptr;
};

// Messages of a tracked track bar that the subclass procedure only passes on: a paint and a mouse move
// without an armed drag.
inline const std::vector<MSG> trackBarMessages{{nullptr, WM_PAINT, 0, 0, 0, {}},
                                               {nullptr, WM_MOUSEMOVE, 0, MAKELPARAM(10, 10), 0, {}}};

}  // namespace bench
