// Clients and binding through the published functions, on the default host user interface.
#include <windows.h>

#include <commctrl.h>
#include <hostctl/host_ui.h>

#include <ostream>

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
  pumpMessages();
  EXPECT_TRUE(events.empty()) << "a stopped bridge posts nothing";
}

TEST_F(ClientTest, ATrackedWindowDestroyedWhileBoundIsForgottenAndSkippedAtTeardown) {
  start();
  ASSERT_TRUE(DestroyWindow(ui.trackBars[0]));
  pumpMessages();
  EXPECT_FALSE(IsWindow(ui.trackBars[0]));
  EXPECT_EQ(L"(no error)", scriptError([this] { dispose(); }));
  EXPECT_EQ(0, clientCount());
  EXPECT_EQ(L"", textProperty(L"PickError"));

  start();
  EXPECT_EQ(1, integerProperty(L"TrackBars")) << "only the surviving track bar is bound again";
  dispose();
  EXPECT_EQ(0, integerProperty(L"TrackBars"));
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
  pumpMessages();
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
  EXPECT_TRUE(postedMessages().empty());
  start();
  call(L"Post");
  pumpMessages();
  EXPECT_EQ(std::vector<int>{6}, events) << "the flag of a post that never happened does not hold back the first";
}

TEST_F(ClientTest, PostsAreCoalescedUntilTheDispatchWindowHandlesThem) {
  start();
  call(L"Post");
  call(L"Post");
  const std::vector<MSG> queued = postedMessages();
  ASSERT_EQ(1u, queued.size());
  EXPECT_EQ(0x8341u, queued[0].message);
  EXPECT_EQ(1u, queued[0].wParam) << "the error notification";
  EXPECT_EQ(0, queued[0].lParam);
  wchar_t className[64] = L"";
  GetClassNameW(queued[0].hwnd, className, 64);
  EXPECT_STREQ(L"VLXRNativeBridgeDispatchR6", className);
  pumpMessages();
  EXPECT_EQ(std::vector<int>{6}, events);
  call(L"Post");
  pumpMessages();
  EXPECT_EQ((std::vector<int>{6, 6}), events);
}

TEST_F(ClientTest, APostTheQueueRefusesDoesNotBlockLaterPosts) {
  start();
  failNextCalls(InjectedFault::PostMessage, 1);
  call(L"Post");
  pumpMessages();
  EXPECT_TRUE(events.empty());
  call(L"Post");
  pumpMessages();
  EXPECT_EQ(std::vector<int>{6}, events);
}

TEST_F(ClientTest, ANotificationPostedBeforeTheTeardownIsDroppedAfterIt) {
  start();
  call(L"Post");
  dispose();
  start();
  pumpMessages();
  EXPECT_TRUE(events.empty());
}

struct BindFailure {
  const char* step;
  InjectedFault fault;
  const wchar_t* text;
};

// The case by its name, for the test list (not its bytes, which hold addresses).
void PrintTo(const BindFailure& failure, std::ostream* out) { *out << failure.step; }

class BindFailureTest : public BindingTest, public ::testing::WithParamInterface<BindFailure> {};

TEST_P(BindFailureTest, FailsWithItsTextAndLeavesTheBridgeStopped) {
  start();
  failNextCalls(GetParam().fault, 1);
  EXPECT_EQ(GetParam().text, scriptError([&] { start(); }));
  EXPECT_EQ(0, clientCount());
  EXPECT_EQ(0, integerProperty(L"TrackBars"));
  EXPECT_EQ(0, integerProperty(L"ButtonParents"));
  EXPECT_EQ(L"", textProperty(L"PickError"));
  EXPECT_EQ(0, hostctl::notificationRegistrations(NOTIFY_PRE_ACTION_ITEM_EXECUTE));
  call(L"Post");
  pumpMessages();
  EXPECT_TRUE(events.empty());

  start();
  EXPECT_EQ(1, clientCount());
  EXPECT_EQ(2, integerProperty(L"TrackBars"));
}

INSTANTIATE_TEST_SUITE_P(
    EachStep, BindFailureTest,
    ::testing::Values(BindFailure{"DispatchClass", InjectedFault::RegisterClass, L"C++ dispatch class failed"},
                      BindFailure{"DispatchWindow", InjectedFault::CreateWindow, L"C++ dispatch window failed"},
                      BindFailure{"InitialSubclass", InjectedFault::SetSubclass,
                                  L"C++ initial window subclass failed"},
                      BindFailure{"MessageHook", InjectedFault::SetHook, L"C++ UI message hook failed"}),
    [](const ::testing::TestParamInfo<BindFailure>& test) { return std::string(test.param.step); });

TEST_F(ClientTest, AMissingFaultHandlerDoesNotFailTheBinding) {
  failNextCalls(InjectedFault::AddHandler, 1);
  start();
  EXPECT_EQ(1, clientCount());
}

}  // namespace
