// The isolation-aware calls of the binding, as only our layer can show them: its journal of the
// activation context each call ran in, and of the contexts made from a module's manifest.
#include <windows.h>

#include <commctrl.h>
#include <win32_activation.h>

#include "binding_testing.h"

namespace {

using ActivationContextTest = BindingTest;

LRESULT CALLBACK passOn(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  return DefSubclassProc(window, message, wParam, lParam);
}

TEST_F(ActivationContextTest, BindingRegistersCreatesAndSubclassesInsideTheModulesActivationContext) {
  const win32ctl::ContextualCall calls[] = {win32ctl::ContextualCall::RegisterClass,
                                            win32ctl::ContextualCall::CreateWindow,
                                            win32ctl::ContextualCall::SetSubclass};
  HWND probe = desktop->window(ui.main, L"ActivationProbe");  // a class and a window of the test's own
  ASSERT_TRUE(SetWindowSubclass(probe, passOn, 1, 0));
  RemoveWindowSubclass(probe, passOn, 1);
  for (win32ctl::ContextualCall call : calls) ASSERT_EQ(nullptr, win32ctl::activationContextOfLastCall(call));

  start();
  HANDLE moduleContext = win32ctl::activationContextOfLastCall(win32ctl::ContextualCall::RegisterClass);
  EXPECT_NE(nullptr, moduleContext);
  for (win32ctl::ContextualCall call : calls)
    EXPECT_EQ(moduleContext, win32ctl::activationContextOfLastCall(call)) << static_cast<int>(call);
  EXPECT_EQ(0u, win32ctl::activationDepth()) << "every activation ends with its call";
}

// A tracked window's own processing of a message runs inside the module's context too, as the default
// processing is called through the same wrappers.
TEST_F(ActivationContextTest, ATrackedWindowsOwnProcessingRunsInsideTheModulesActivationContext) {
  start();
  HANDLE moduleContext = win32ctl::activationContextOfLastCall(win32ctl::ContextualCall::SetSubclass);
  ASSERT_NE(nullptr, moduleContext);
  SendMessageW(ui.trackBars[0], WM_NULL, 0, 0);
  EXPECT_EQ(moduleContext, win32ctl::activationContextOfLastCall(win32ctl::ContextualCall::DefSubclass));
  EXPECT_EQ(0u, win32ctl::activationDepth());
}

// The module's context comes from its own manifest resource (the isolation-aware id 2), and goes when the
// module unloads.
TEST_F(ActivationContextTest, TheModulesActivationContextComesFromItsManifestAndGoesWithTheModule) {
  const size_t contextsBefore = win32ctl::liveActivationContexts();
  start();
  EXPECT_EQ(contextsBefore + 1, win32ctl::liveActivationContexts());
  EXPECT_EQ(module->handle(), win32ctl::lastResourceContextSource().module);
  EXPECT_EQ(2u, win32ctl::lastResourceContextSource().resource);
  module.reset();
  EXPECT_EQ(contextsBefore, win32ctl::liveActivationContexts());
}

}  // namespace
