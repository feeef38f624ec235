#include "interception_scene.h"

#include <hostctl/host_control.h>
#include <hostctl/host_ui.h>
#include <hostctl/script_calls.h>
#include <win32_desktop.h>

#include "bench_support.h"

namespace bench {

namespace {

constexpr DWORD shortcutTable = 0x39F804F6;

}  // namespace

LRESULT CALLBACK passThroughHook(int code, WPARAM wParam, LPARAM lParam) {
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

namespace {

// A context of the benchmark's own, made once, as an isolation-aware module makes one from its manifest.
HANDLE passThroughContext() {
  static const HANDLE context = [] {
    ACTCTXW description{};
    description.cbSize = sizeof(description);
    description.dwFlags = ACTCTX_FLAG_HMODULE_VALID | ACTCTX_FLAG_RESOURCE_NAME_VALID;
    description.hModule = GetModuleHandleW(nullptr);
    description.lpResourceName = MAKEINTRESOURCEW(2);
    return CreateActCtxW(&description);
  }();
  return context;
}

}  // namespace

// The isolation-aware wrappers run DefSubclassProc inside the module's activation context, the bridge's
// procedure as any other module's.
LRESULT CALLBACK passThroughSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  ULONG_PTR cookie = 0;
  const bool active = ActivateActCtx(passThroughContext(), &cookie);
  const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
  if (active) DeactivateActCtx(0, cookie);
  return result;
}

void sendMessages(HWND window, const std::vector<MSG>& messages) {
  for (const MSG& message : messages)
    benchmark::DoNotOptimize(SendMessageW(window, message.message, message.wParam, message.lParam));
}

HookScene::HookScene() {
  win32ctl::resetDesktop();
  loadPlugin(module_);
  desktop_.emplace();
  ui_ = hostctl::buildDefaultHostUi(*desktop_);
  bridge_ = bridgeInterface();
}

HookScene::~HookScene() {
  module_.reset();
  desktop_.reset();
  hostctl::resetHost();
  win32ctl::resetDesktop();
}

void HookScene::bind() {
  hostctl::callFunction(bridge_, L"Start", {IntegerPtr::intern(reinterpret_cast<INT_PTR>(ui_.main))});
}

void HookScene::unbind() { hostctl::callFunction(bridge_, L"Dispose", {}); }

void HookScene::call(const MCHAR* function, std::initializer_list<Value*> arguments) {
  hostctl::callFunction(bridge_, function, arguments);
}

void HookScene::setProperty(const MCHAR* name, bool value) {
  hostctl::setProperty(bridge_, name, value ? static_cast<Value*>(&true_value) : &false_value);
}

HACCEL HookScene::fillShortcutTable(int count) {
  hostctl::setActionTable(shortcutTable, std::vector<ACCEL>(static_cast<size_t>(count), ACCEL{FVIRTKEY, 'Q', 1}));
  return GetCOREInterface()->GetActionManager()->FindTable(shortcutTable)->GetHAccel();
}

TrackedWindowsScene::TrackedWindowsScene(int trackedCount) {
  win32ctl::resetDesktop();
  loadPlugin(module_);
  desktop_.emplace();
  HWND main = desktop_->mainWindow();
  for (int index = 0; index < trackedCount; ++index) target_ = desktop_->window(main, hostctl::trackBarClass);
  hostctl::callFunction(bridgeInterface(), L"Start", {IntegerPtr::intern(reinterpret_cast<INT_PTR>(main))});
  twin_ = desktop_->window(main, hostctl::trackBarClass);
  SetWindowSubclass(twin_, passThroughSubclass, 1, 0);
}

TrackedWindowsScene::~TrackedWindowsScene() {
  hostctl::callFunction(bridgeInterface(), L"Dispose", {});
  module_.reset();
  desktop_.reset();
  hostctl::resetHost();
  win32ctl::resetDesktop();
}

}  // namespace bench
