// The control API's record of where a context made from a module's resource came from.
#include <gtest/gtest.h>
#include <win32_activation.h>
#include <windows.h>

namespace {

TEST(ActivationContextSource, TheLatestResourceDescriptionIsRecorded) {
  ACTCTXW description{};
  description.cbSize = sizeof(description);
  description.dwFlags = ACTCTX_FLAG_HMODULE_VALID | ACTCTX_FLAG_RESOURCE_NAME_VALID;
  description.hModule = GetModuleHandleW(nullptr);
  description.lpResourceName = MAKEINTRESOURCEW(7);
  HANDLE context = CreateActCtxW(&description);
  ASSERT_NE(INVALID_HANDLE_VALUE, context);
  EXPECT_EQ(GetModuleHandleW(nullptr), win32ctl::lastResourceContextSource().module);
  EXPECT_EQ(7u, win32ctl::lastResourceContextSource().resource);

  description.cbSize = 4;  // refused: the record stays
  description.lpResourceName = MAKEINTRESOURCEW(8);
  EXPECT_EQ(INVALID_HANDLE_VALUE, CreateActCtxW(&description));
  EXPECT_EQ(7u, win32ctl::lastResourceContextSource().resource);
  ReleaseActCtx(context);
}

}  // namespace
