// CreateActCtxW, ReleaseActCtx, ActivateActCtx and DeactivateActCtx: contexts are counted and each
// thread keeps its stack of activations; the calls that run in a context note the one active at the time.
// That is all the control API reports.
#include <windows.h>

#include <array>
#include <atomic>
#include <vector>

#include "activation_journal.h"
#include "win32_activation.h"

namespace {

struct Activation {
  HANDLE context;
  ULONG_PTR cookie;
};

std::atomic<std::size_t> liveContexts{0};
std::atomic<ULONG_PTR> nextCookie{1};
thread_local std::vector<Activation> activations;

// Context handles are addresses of this block's bytes: distinct, never null and never dereferenced.
constexpr std::size_t contextSlots = 4096;
char contextHandles[contextSlots];
std::atomic<std::size_t> nextContextSlot{0};

std::array<std::atomic<HANDLE>, static_cast<std::size_t>(win32ctl::ContextualCall::Count)> lastCallContexts{};

std::atomic<HMODULE> lastSourceModule{nullptr};
std::atomic<ULONG_PTR> lastSourceResource{0};

}  // namespace

WIN32_LAYER_API HANDLE WINAPI CreateActCtxW(PCACTCTXW pActCtx) {
  const bool described = pActCtx && pActCtx->cbSize == sizeof(ACTCTXW) &&
                         (pActCtx->lpSource || ((pActCtx->dwFlags & ACTCTX_FLAG_HMODULE_VALID) && pActCtx->hModule &&
                                                (pActCtx->dwFlags & ACTCTX_FLAG_RESOURCE_NAME_VALID) &&
                                                pActCtx->lpResourceName));
  if (!described) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  if (!pActCtx->lpSource) {
    lastSourceModule = pActCtx->hModule;
    lastSourceResource = reinterpret_cast<ULONG_PTR>(pActCtx->lpResourceName);
  }
  ++liveContexts;
  return &contextHandles[nextContextSlot++ % contextSlots];
}

WIN32_LAYER_API void WINAPI ReleaseActCtx(HANDLE hActCtx) {
  if (hActCtx && hActCtx != INVALID_HANDLE_VALUE && liveContexts > 0) --liveContexts;
}

WIN32_LAYER_API BOOL WINAPI ActivateActCtx(HANDLE hActCtx, ULONG_PTR* lpCookie) {
  if (!lpCookie || hActCtx == INVALID_HANDLE_VALUE) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *lpCookie = nextCookie++;
  activations.push_back({hActCtx, *lpCookie});
  return TRUE;
}

WIN32_LAYER_API BOOL WINAPI DeactivateActCtx(DWORD, ULONG_PTR ulCookie) {
  if (activations.empty() || activations.back().cookie != ulCookie) {
    SetLastError(ERROR_SXS_EARLY_DEACTIVATION);
    return FALSE;
  }
  activations.pop_back();
  return TRUE;
}

namespace win32 {

void noteContextualCall(win32ctl::ContextualCall call) {
  lastCallContexts[static_cast<std::size_t>(call)].store(win32ctl::activeActivationContext());
}

}  // namespace win32

namespace win32ctl {

HANDLE activationContextOfLastCall(ContextualCall call) {
  return lastCallContexts[static_cast<std::size_t>(call)].load();
}

HANDLE activeActivationContext() { return activations.empty() ? nullptr : activations.back().context; }

std::size_t activationDepth() { return activations.size(); }

std::size_t liveActivationContexts() { return liveContexts; }

ResourceContextSource lastResourceContextSource() { return {lastSourceModule.load(), lastSourceResource.load()}; }

}  // namespace win32ctl
