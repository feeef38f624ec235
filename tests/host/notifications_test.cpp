// The host's notification registrations: a pair is registered once, broadcasts reach it until it is
// removed, and the control API keeps every call in the order the host received it.
#include <hostsdk/hostsdk.h>
#include <hostctl/host_control.h>
#include <hostctl/host_ui.h>

#include <utility>
#include <vector>

#include "host_fixture.h"

namespace {

// The parameter and code of every notification heard.
std::vector<std::pair<void*, int>> heard;

void listen(void* param, NotifyInfo* info) { heard.push_back({param, info->intcode}); }

class Item : public ActionItem {
 public:
  int GetId() override { return 1; }
  BOOL ExecuteAction() override { return TRUE; }
};

using NotificationsTest = HostTest;

TEST_F(NotificationsTest, APairIsRegisteredOnceAndEveryCallIsJournaled) {
  heard.clear();
  void* const first = reinterpret_cast<void*>(1);
  void* const second = reinterpret_cast<void*>(2);
  EXPECT_NE(0, RegisterNotification(listen, first, NOTIFY_PRE_ACTION_ITEM_EXECUTE));
  EXPECT_NE(0, RegisterNotification(listen, first, NOTIFY_PRE_ACTION_ITEM_EXECUTE));
  EXPECT_NE(0, RegisterNotification(listen, second, NOTIFY_POST_ACTION_ITEM_EXECUTE));
  EXPECT_EQ(1, hostctl::notificationRegistrations(NOTIFY_PRE_ACTION_ITEM_EXECUTE));
  Item().Execute();
  EXPECT_EQ((std::vector<std::pair<void*, int>>{{first, NOTIFY_PRE_ACTION_ITEM_EXECUTE},
                                                {second, NOTIFY_POST_ACTION_ITEM_EXECUTE}}),
            heard);

  EXPECT_NE(0, UnRegisterNotification(listen, first, NOTIFY_PRE_ACTION_ITEM_EXECUTE));
  EXPECT_EQ(0, UnRegisterNotification(listen, first, NOTIFY_PRE_ACTION_ITEM_EXECUTE));
  EXPECT_EQ(0, hostctl::notificationRegistrations(NOTIFY_PRE_ACTION_ITEM_EXECUTE));
  const std::vector<hostctl::NotificationCall> expected = {
      {true, NOTIFY_PRE_ACTION_ITEM_EXECUTE, first},   {true, NOTIFY_PRE_ACTION_ITEM_EXECUTE, first},
      {true, NOTIFY_POST_ACTION_ITEM_EXECUTE, second}, {false, NOTIFY_PRE_ACTION_ITEM_EXECUTE, first},
      {false, NOTIFY_PRE_ACTION_ITEM_EXECUTE, first}};
  EXPECT_EQ(expected, hostctl::notificationCalls());

  hostctl::resetHost();
  EXPECT_TRUE(hostctl::notificationCalls().empty());
  EXPECT_EQ(0, hostctl::notificationRegistrations(NOTIFY_POST_ACTION_ITEM_EXECUTE));
}

}  // namespace
