// The activation-context calls: descriptions checked, activations stacked per thread and popped in order.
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

}  // namespace
