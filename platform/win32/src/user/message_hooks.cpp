// WH_GETMESSAGE hooks. A running chain works on a snapshot of the hooks that were installed when it
// started, skipping those removed since, so a hook may unhook itself or others while it runs. Each
// thread keeps a stack of its running chains: CallNextHookEx continues the innermost one, whatever
// handle it is given, and a hook that pumps messages starts a nested chain.
#include "message_hooks.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "callback_escapes.h"
#include "desktop.h"
#include "fault_injection.h"

namespace win32::user {

namespace {

struct RunningChain {
  std::vector<std::shared_ptr<Hook>> hooks;
  std::size_t next = 0;
};

thread_local std::vector<RunningChain*> runningChains;

class ChainScope {
 public:
  explicit ChainScope(RunningChain& chain) { runningChains.push_back(&chain); }
  ~ChainScope() { runningChains.pop_back(); }
  ChainScope(const ChainScope&) = delete;
  ChainScope& operator=(const ChainScope&) = delete;
};

LRESULT callNextHook(RunningChain& chain, int code, WPARAM wParam, LPARAM lParam) {
  HOOKPROC procedure = nullptr;
  {
    const DesktopLock lock = lockDesktop();
    while (chain.next < chain.hooks.size() && chain.hooks[chain.next]->removed) {
      ++chain.next;
    }
    if (chain.next == chain.hooks.size()) {
      return 0;
    }
    procedure = chain.hooks[chain.next++]->procedure;
  }
  return win32::callApplication([&] { return procedure(code, wParam, lParam); });
}

bool isThreadOfThisProcess(DWORD threadId) {
  std::error_code error;
  return std::filesystem::exists("/proc/self/task/" + std::to_string(threadId), error);
}

} // namespace

void runGetMessageHooks(MSG& message, bool removed) {
  RunningChain chain;
  {
    const DesktopLock lock = lockDesktop();
    chain.hooks = desktop().hooks.chainFor(GetCurrentThreadId());
  }
  if (chain.hooks.empty()) {
    return;
  }
  const ChainScope scope(chain);
  callNextHook(chain, HC_ACTION, removed ? PM_REMOVE : 0, reinterpret_cast<LPARAM>(&message));
}

} // namespace win32::user

using namespace win32::user;

extern "C" {

WIN32_LAYER_API HHOOK WINAPI SetWindowsHookExW(int idHook, HOOKPROC lpfn, HINSTANCE hmod, DWORD dwThreadId) {
  if (win32::injectedFailure(win32ctl::Fault::SetHook)) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  if (idHook != WH_GETMESSAGE) {
    SetLastError(ERROR_INVALID_HOOK_FILTER);
    return nullptr;
  }
  if (lpfn == nullptr) {
    SetLastError(ERROR_INVALID_FILTER_PROC);
    return nullptr;
  }
  if (dwThreadId == 0 && hmod == nullptr) {
    SetLastError(ERROR_HOOK_NEEDS_HMOD);
    return nullptr;
  }
  if (dwThreadId != 0 && !isThreadOfThisProcess(dwThreadId)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const DesktopLock lock = lockDesktop();
  return desktop().hooks.add(lpfn, dwThreadId);
}

WIN32_LAYER_API LRESULT WINAPI CallNextHookEx(HHOOK, int nCode, WPARAM wParam, LPARAM lParam) {
  return runningChains.empty() ? 0 : callNextHook(*runningChains.back(), nCode, wParam, lParam);
}

WIN32_LAYER_API BOOL WINAPI UnhookWindowsHookEx(HHOOK hhk) {
  const DesktopLock lock = lockDesktop();
  if (!desktop().hooks.remove(hhk)) {
    SetLastError(ERROR_INVALID_HOOK_HANDLE);
    return FALSE;
  }
  return TRUE;
}

} // extern "C"
