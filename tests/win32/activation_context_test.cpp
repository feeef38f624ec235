// The activation-context calls: descriptions checked, activations stacked per thread and popped in order,
// and the context active during the calls that Windows ties to one.
#include <commctrl.h>
#include <gtest/gtest.h>
#include <win32_activation.h>
#include <windows.h>

namespace {

ACTCTXW moduleManifest() {
  ACTCTXW description{};
  description.cbSize = sizeof(description);
  description.dwFlags = ACTCTX_FLAG_HMODULE_VALID | ACTCTX_FLAG_RESOURCE_NAME_VALID;
  description.hModule = GetModuleHandleW(nullptr);
  description.lpResourceName = MAKEINTRESOURCEW(2);
  return description;
}

TEST(ActivationContext, IncompleteDescriptionsAreRefused) {
  ACTCTXW description = moduleManifest();
  description.cbSize = 4;
  EXPECT_EQ(INVALID_HANDLE_VALUE, CreateActCtxW(&description));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_PARAMETER), GetLastError());
  description = moduleManifest();
  description.dwFlags = ACTCTX_FLAG_HMODULE_VALID;
  EXPECT_EQ(INVALID_HANDLE_VALUE, CreateActCtxW(&description));
  EXPECT_EQ(INVALID_HANDLE_VALUE, CreateActCtxW(nullptr));
}

TEST(ActivationContext, ActivationsNestAndMustEndInnermostFirst) {
  const std::size_t contextsBefore = win32ctl::liveActivationContexts();
  const ACTCTXW description = moduleManifest();
  HANDLE outer = CreateActCtxW(&description);
  HANDLE inner = CreateActCtxW(&description);
  ASSERT_NE(INVALID_HANDLE_VALUE, outer);
  EXPECT_NE(outer, inner);
  EXPECT_EQ(contextsBefore + 2, win32ctl::liveActivationContexts());

  ULONG_PTR outerCookie = 0;
  ULONG_PTR innerCookie = 0;
  ASSERT_TRUE(ActivateActCtx(outer, &outerCookie));
  ASSERT_TRUE(ActivateActCtx(inner, &innerCookie));
  EXPECT_EQ(inner, win32ctl::activeActivationContext());
  EXPECT_FALSE(DeactivateActCtx(0, outerCookie));
  EXPECT_EQ(static_cast<DWORD>(ERROR_SXS_EARLY_DEACTIVATION), GetLastError());
  EXPECT_TRUE(DeactivateActCtx(0, innerCookie));
  EXPECT_EQ(outer, win32ctl::activeActivationContext());
  EXPECT_TRUE(DeactivateActCtx(0, outerCookie));
  EXPECT_EQ(0u, win32ctl::activationDepth());

  ReleaseActCtx(outer);
  ReleaseActCtx(inner);
  EXPECT_EQ(contextsBefore, win32ctl::liveActivationContexts());
}

LRESULT CALLBACK passOn(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  return DefSubclassProc(window, message, wParam, lParam);
}

// Registers a class, creates a window of it, subclasses the window and sends it a message, which the
// subclass passes on with DefSubclassProc, under `context` when not null.
void makeContextualCalls(HANDLE context, const wchar_t* className) {
  ULONG_PTR cookie = 0;
  if (context) {
    ASSERT_TRUE(ActivateActCtx(context, &cookie));
  }
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = DefWindowProcW;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = className;
  const bool registered = RegisterClassW(&windowClass) != 0;
  HWND window = CreateWindowExW(0, className, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr),
                                nullptr);
  const bool subclassed = SetWindowSubclass(window, passOn, 1, 0) != FALSE;
  SendMessageW(window, WM_NULL, 0, 0);
  if (context) {
    EXPECT_TRUE(DeactivateActCtx(0, cookie));
  }
  EXPECT_TRUE(registered && window && subclassed);
  RemoveWindowSubclass(window, passOn, 1);
  DestroyWindow(window);
  UnregisterClassW(className, GetModuleHandleW(nullptr));
}

TEST(ActivationContext, TheContextActiveDuringEachContextualCallIsNoted) {
  const ACTCTXW description = moduleManifest();
  HANDLE context = CreateActCtxW(&description);
  ASSERT_NE(INVALID_HANDLE_VALUE, context);
  const win32ctl::ContextualCall calls[] = {win32ctl::ContextualCall::RegisterClass,
                                            win32ctl::ContextualCall::CreateWindow,
                                            win32ctl::ContextualCall::SetSubclass,
                                            win32ctl::ContextualCall::DefSubclass};

  makeContextualCalls(context, L"InContext");
  for (win32ctl::ContextualCall call : calls) {
    EXPECT_EQ(context, win32ctl::activationContextOfLastCall(call)) << static_cast<int>(call);
  }

  makeContextualCalls(nullptr, L"OutOfContext");
  for (win32ctl::ContextualCall call : calls) {
    EXPECT_EQ(nullptr, win32ctl::activationContextOfLastCall(call)) << static_cast<int>(call);
  }
  ReleaseActCtx(context);
}

}  // namespace
