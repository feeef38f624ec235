// Action items executed in the host, reported to "velmolegacyactiondispatch" while the bridge is bound.
#include <hostctl/host_ui.h>
#include <hostctl/script_function.h>
#include <hostctl/script_globals.h>

#include <utility>

#include "binding_testing.h"

namespace {

constexpr int itemId = 40123;

class RecordingItem : public ActionItem {
 public:
  explicit RecordingItem(std::vector<std::pair<int, int>>& reports) : reports_(reports) {}
  int GetId() override { return itemId; }
  BOOL ExecuteAction() override {
    reports_.push_back({-1, -1});  // the action itself, between the two reports
    return TRUE;
  }

 private:
  std::vector<std::pair<int, int>>& reports_;
};

class ActionNotificationTest : public BindingTest {
 protected:
  void defineActionDispatch(bool failing) {
    auto body = [this, failing](Value** arguments, int count) -> Value* {
      EXPECT_EQ(2, count);
      reports.push_back({arguments[0]->to_int(), arguments[1]->to_int()});
      if (failing) throw RuntimeError(L"script failure");
      return &ok;
    };
    hostctl::setGlobal(L"velmolegacyactiondispatch", keep(new hostctl::ScriptFunction(body)));
  }

  void execute() { RecordingItem(reports).Execute(); }

  // The registration calls the host received since the last look.
  std::vector<hostctl::NotificationCall> newNotificationCalls() {
    const std::vector<hostctl::NotificationCall> all = hostctl::notificationCalls();
    const std::vector<hostctl::NotificationCall> fresh(all.begin() + static_cast<std::ptrdiff_t>(seenCalls_), all.end());
    seenCalls_ = all.size();
    return fresh;
  }

  std::vector<std::pair<int, int>> reports;

 private:
  size_t seenCalls_ = 0;
};

void* const beforeParameter = nullptr;
void* const afterParameter = reinterpret_cast<void*>(1);
const std::vector<hostctl::NotificationCall> registering = {{true, NOTIFY_PRE_ACTION_ITEM_EXECUTE, beforeParameter},
                                                            {true, NOTIFY_POST_ACTION_ITEM_EXECUTE, afterParameter}};
const std::vector<hostctl::NotificationCall> unregistering = {
    {false, NOTIFY_PRE_ACTION_ITEM_EXECUTE, beforeParameter}, {false, NOTIFY_POST_ACTION_ITEM_EXECUTE, afterParameter}};

TEST_F(ActionNotificationTest, ABoundBridgeReportsBeforeAndAfterWithTheItemsId) {
  defineActionDispatch(false);
  execute();
  EXPECT_EQ((std::vector<std::pair<int, int>>{{-1, -1}}), reports) << "not reported while stopped";

  reports.clear();
  start();
  execute();
  EXPECT_EQ((std::vector<std::pair<int, int>>{{0, itemId}, {-1, -1}, {1, itemId}}), reports);

  reports.clear();
  dispose();
  execute();
  EXPECT_EQ((std::vector<std::pair<int, int>>{{-1, -1}}), reports);
}

TEST_F(ActionNotificationTest, RegistrationsAreMadeOnceAndRemovedAtTeardownAndShutdown) {
  start();
  startClient(L"a");
  startClient(L"a");
  start();
  EXPECT_EQ(1, hostctl::notificationRegistrations(NOTIFY_PRE_ACTION_ITEM_EXECUTE));
  EXPECT_EQ(1, hostctl::notificationRegistrations(NOTIFY_POST_ACTION_ITEM_EXECUTE));
  call(L"DisposeClient", {text(L"a")});
  dispose();
  EXPECT_EQ(0, hostctl::notificationRegistrations(NOTIFY_PRE_ACTION_ITEM_EXECUTE));
  EXPECT_EQ(0, hostctl::notificationRegistrations(NOTIFY_POST_ACTION_ITEM_EXECUTE));

  start();
  module.reset();
  EXPECT_EQ(0, hostctl::notificationRegistrations(NOTIFY_PRE_ACTION_ITEM_EXECUTE));
  EXPECT_EQ(0, hostctl::notificationRegistrations(NOTIFY_POST_ACTION_ITEM_EXECUTE));
}

// The host hears of the registrations only when they change: with 157 before 158, and the parameters that
// tell the callback which of the two it runs for.
TEST_F(ActionNotificationTest, TheHostIsAskedOnlyWhenTheRegistrationsChange) {
  dispose();  // the teardown of a bridge that was never bound
  EXPECT_EQ(std::vector<hostctl::NotificationCall>{}, newNotificationCalls());

  start();
  EXPECT_EQ(registering, newNotificationCalls());
  startClient(L"a");
  start();  // the default client among others: a reset
  EXPECT_EQ(std::vector<hostctl::NotificationCall>{}, newNotificationCalls());

  disposeClient(L"a");
  start();  // the sole client started again: the binding ends and begins again
  std::vector<hostctl::NotificationCall> rebinding = unregistering;
  rebinding.insert(rebinding.end(), registering.begin(), registering.end());
  EXPECT_EQ(rebinding, newNotificationCalls());

  dispose();
  EXPECT_EQ(unregistering, newNotificationCalls());
  dispose();
  EXPECT_EQ(1, module->shutdown());
  EXPECT_EQ(std::vector<hostctl::NotificationCall>{}, newNotificationCalls());
}

// The script function stops the bridge and then fails: a bridge that is no longer bound keeps no trace.
TEST_F(ActionNotificationTest, AFailureAfterTheScriptStoppedTheBridgeLeavesNoTrace) {
  start();
  auto body = [this](Value** arguments, int) -> Value* {
    reports.push_back({arguments[0]->to_int(), arguments[1]->to_int()});
    if (clientCount() != 0) dispose();
    throw RuntimeError(L"script failure");
  };
  hostctl::setGlobal(L"velmolegacyactiondispatch", keep(new hostctl::ScriptFunction(body)));
  execute();
  ASSERT_FALSE(reports.empty());
  EXPECT_EQ(0, clientCount());
  EXPECT_EQ(L"", textProperty(L"ShortcutError"));
  pumpMessages();
  EXPECT_TRUE(events.empty());
}

TEST_F(ActionNotificationTest, AnUndefinedDispatchFunctionIsNoFailure) {
  start();
  hostctl::setGlobal(L"velmolegacyactiondispatch", &undefined);
  execute();
  EXPECT_EQ((std::vector<std::pair<int, int>>{{-1, -1}}), reports);
  EXPECT_EQ(L"", textProperty(L"ShortcutError"));
  pumpMessages();
  EXPECT_TRUE(events.empty());
}

TEST_F(ActionNotificationTest, FailingReportsGiveOneErrorEventAndNeverReachTheAction) {
  start();
  defineActionDispatch(true);
  execute();  // two failures: before and after
  EXPECT_EQ((std::vector<std::pair<int, int>>{{0, itemId}, {-1, -1}, {1, itemId}}), reports);
  EXPECT_EQ(L"C++ action notification failed", textProperty(L"ShortcutError"));
  pumpMessages();
  EXPECT_EQ(std::vector<int>{6}, events);
}

}  // namespace
