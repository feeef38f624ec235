// Clients and binding through the published functions, on the default host user interface.
#include <commctrl.h>
#include <hostctl/host_ui.h>
#include <win32_activation.h>
#include <win32_control.h>
#include <win32_desktop.h>

#include "binding_testing.h"

namespace {

using ClientTest = BindingTest;

TEST_F(ClientTest, StartBindsToTheMainWindowAndDisposeTearsEverythingDown) {
  start();
  EXPECT_EQ(1, clientCount());
  EXPECT_EQ(2, integerProperty(L"TrackBars"));
  EXPECT_EQ(1, integerProperty(L"ButtonParents"));

  set(L"NativeShortcuts", boolean(true));
  set(L"COMArmed", boolean(true));
  dispose();
  EXPECT_EQ(0, clientCount());
  EXPECT_EQ(0, integerProperty(L"TrackBars"));
  EXPECT_EQ(0, integerProperty(L"ButtonParents"));
  EXPECT_FALSE(booleanProperty(L"NativeShortcuts"));
  EXPECT_FALSE(booleanProperty(L"COMArmed"));

  call(L"Post");
  win32ctl::pumpMessages();
  EXPECT_TRUE(events.empty()) << "a stopped bridge posts nothing";
}

TEST_F(ClientTest, ATrackedWindowDestroyedWhileBoundIsForgottenAndSkippedAtTeardown) {
  start();
  ASSERT_TRUE(DestroyWindow(ui.trackBars[0]));
  win32ctl::pumpMessages();
  EXPECT_FALSE(IsWindow(ui.trackBars[0]));
  EXPECT_EQ(L"(no error)", scriptError([this] { dispose(); }));
  EXPECT_EQ(0, clientCount());
  EXPECT_EQ(L"", textProperty(L"PickError"));

  start();
  EXPECT_EQ(1, integerProperty(L"TrackBars")) << "only the surviving track bar is bound again";
  dispose();
  EXPECT_EQ(0, integerProperty(L"TrackBars"));
}

LRESULT CALLBACK passOn(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  return DefSubclassProc(window, message, wParam, lParam);
}

TEST_F(ClientTest, BindingRegistersCreatesAndSubclassesInsideTheModulesActivationContext) {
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
TEST_F(ClientTest, ATrackedWindowsOwnProcessingRunsInsideTheModulesActivationContext) {
  start();
  HANDLE moduleContext = win32ctl::activationContextOfLastCall(win32ctl::ContextualCall::SetSubclass);
  ASSERT_NE(nullptr, moduleContext);
  SendMessageW(ui.trackBars[0], WM_NULL, 0, 0);
  EXPECT_EQ(moduleContext, win32ctl::activationContextOfLastCall(win32ctl::ContextualCall::DefSubclass));
  EXPECT_EQ(0u, win32ctl::activationDepth());
}

// The module's context comes from its own manifest resource (the isolation-aware id 2), and goes when the
// module unloads.
TEST_F(ClientTest, TheModulesActivationContextComesFromItsManifestAndGoesWithTheModule) {
  const size_t contextsBefore = win32ctl::liveActivationContexts();
  start();
  EXPECT_EQ(contextsBefore + 1, win32ctl::liveActivationContexts());
  EXPECT_EQ(module->handle(), win32ctl::lastResourceContextSource().module);
  EXPECT_EQ(2u, win32ctl::lastResourceContextSource().resource);
  module.reset();
  EXPECT_EQ(contextsBefore, win32ctl::liveActivationContexts());
}

TEST_F(ClientTest, NamedClientsShareOneBindingUntilTheLastLeaves) {
  startClient(L"a");
  desktop->window(ui.main, hostctl::trackBarClass);  // only a new binding would count it
  startClient(L"b");
  EXPECT_EQ(2, clientCount());
  EXPECT_EQ(2, integerProperty(L"TrackBars"));

  disposeClient(L"a");
  EXPECT_EQ(1, clientCount());
  call(L"Post");
  win32ctl::pumpMessages();
  EXPECT_EQ(std::vector<int>{6}, events) << "still bound";

  disposeClient(L"b");
  EXPECT_EQ(0, clientCount());
  EXPECT_EQ(0, integerProperty(L"TrackBars"));
}

TEST_F(ClientTest, ANamedClientStartedAgainAmongOthersChangesNothing) {
  startClient(L"a");
  startClient(L"b");
  desktop->window(ui.main, hostctl::trackBarClass);  // only a new binding would count it
  set(L"NativeShortcuts", boolean(true));           // a reset would clear it
  startClient(L"a");
  EXPECT_EQ(2, clientCount());
  EXPECT_EQ(2, integerProperty(L"TrackBars"));
  EXPECT_TRUE(booleanProperty(L"NativeShortcuts"));
}

TEST_F(ClientTest, AnEmptyClientNameIsTheDefaultClientStartedAgain) {
  start();
  desktop->window(ui.main, hostctl::trackBarClass);
  startClient(L"");
  EXPECT_EQ(1, clientCount());
  EXPECT_EQ(3, integerProperty(L"TrackBars")) << "the sole client starting again binds again";
}

TEST_F(ClientTest, TheDefaultClientAmongOthersResetsInsteadOfRebinding) {
  start();
  startClient(L"a");
  desktop->window(ui.main, hostctl::trackBarClass);

  set(L"NativeShortcuts", boolean(true));
  set(L"WorldArmed", boolean(true));
  start();
  EXPECT_FALSE(booleanProperty(L"NativeShortcuts"));
  EXPECT_FALSE(booleanProperty(L"WorldArmed"));
  EXPECT_EQ(2, integerProperty(L"TrackBars")) << "the binding stays";
  EXPECT_EQ(2, clientCount());

  set(L"COMArmed", boolean(true));
  dispose();
  EXPECT_FALSE(booleanProperty(L"COMArmed"));
  EXPECT_EQ(1, clientCount());
  EXPECT_EQ(2, integerProperty(L"TrackBars"));
}

TEST_F(ClientTest, DisposingAnUnknownClientOfAStoppedBridgeChangesNothing) {
  disposeClient(L"x");
  EXPECT_EQ(0, clientCount());
  start();
  EXPECT_EQ(1, clientCount());
}

TEST_F(ClientTest, ABridgeNeverStartedPostsNothing) {
  call(L"Post");
  EXPECT_TRUE(win32ctl::queuedMessages().empty());
  start();
  call(L"Post");
  win32ctl::pumpMessages();
  EXPECT_EQ(std::vector<int>{6}, events) << "the flag of a post that never happened does not hold back the first";
}

TEST_F(ClientTest, PostsAreCoalescedUntilTheDispatchWindowHandlesThem) {
  start();
  call(L"Post");
  call(L"Post");
  const std::vector<MSG> queued = win32ctl::queuedMessages();
  ASSERT_EQ(1u, queued.size());
  EXPECT_EQ(0x8341u, queued[0].message);
  EXPECT_EQ(1u, queued[0].wParam) << "the error notification";
  EXPECT_EQ(0, queued[0].lParam);
  wchar_t className[64] = L"";
  GetClassNameW(queued[0].hwnd, className, 64);
  EXPECT_STREQ(L"VLXRNativeBridgeDispatchR6", className);
  win32ctl::pumpMessages();
  EXPECT_EQ(std::vector<int>{6}, events);
  call(L"Post");
  win32ctl::pumpMessages();
  EXPECT_EQ((std::vector<int>{6, 6}), events);
}

TEST_F(ClientTest, APostTheQueueRefusesDoesNotBlockLaterPosts) {
  start();
  win32ctl::failNext(win32ctl::Fault::PostMessage, 1);
  call(L"Post");
  win32ctl::pumpMessages();
  EXPECT_TRUE(events.empty());
  call(L"Post");
  win32ctl::pumpMessages();
  EXPECT_EQ(std::vector<int>{6}, events);
}

TEST_F(ClientTest, ANotificationPostedBeforeTheTeardownIsDroppedAfterIt) {
  start();
  call(L"Post");
  dispose();
  start();
  win32ctl::pumpMessages();
  EXPECT_TRUE(events.empty());
}

struct BindFailure {
  const char* step;
  win32ctl::Fault fault;
  const wchar_t* text;
};

class BindFailureTest : public BindingTest, public ::testing::WithParamInterface<BindFailure> {};

TEST_P(BindFailureTest, FailsWithItsTextAndLeavesTheBridgeStopped) {
  start();
  win32ctl::failNext(GetParam().fault, 1);
  EXPECT_EQ(GetParam().text, scriptError([&] { start(); }));
  EXPECT_EQ(0, clientCount());
  EXPECT_EQ(0, integerProperty(L"TrackBars"));
  EXPECT_EQ(0, integerProperty(L"ButtonParents"));
  EXPECT_EQ(L"", textProperty(L"PickError"));
  EXPECT_EQ(0, hostctl::notificationRegistrations(NOTIFY_PRE_ACTION_ITEM_EXECUTE));
  call(L"Post");
  win32ctl::pumpMessages();
  EXPECT_TRUE(events.empty());

  start();
  EXPECT_EQ(1, clientCount());
  EXPECT_EQ(2, integerProperty(L"TrackBars"));
}

INSTANTIATE_TEST_SUITE_P(
    EachStep, BindFailureTest,
    ::testing::Values(BindFailure{"DispatchClass", win32ctl::Fault::RegisterClass, L"C++ dispatch class failed"},
                      BindFailure{"DispatchWindow", win32ctl::Fault::CreateWindow, L"C++ dispatch window failed"},
                      BindFailure{"InitialSubclass", win32ctl::Fault::SetSubclass,
                                  L"C++ initial window subclass failed"},
                      BindFailure{"MessageHook", win32ctl::Fault::SetHook, L"C++ UI message hook failed"}),
    [](const ::testing::TestParamInfo<BindFailure>& test) { return std::string(test.param.step); });

TEST_F(ClientTest, AMissingFaultHandlerDoesNotFailTheBinding) {
  win32ctl::failNext(win32ctl::Fault::AddHandler, 1);
  start();
  EXPECT_EQ(1, clientCount());
}

}  // namespace
