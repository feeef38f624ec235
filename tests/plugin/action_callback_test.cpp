// The host's action-notification callback on its own, linked from the plug-in's objects: a notification
// that carries no record, or no action item, reaches no script.
#include <hostctl/host_control.h>
#include <hostctl/script_function.h>
#include <hostctl/script_globals.h>
#include <hostsdk/hostsdk.h>

#include "controller/action_notifications.h"
#include "plugin_fixture.h"

namespace {

TEST(ActionCallback, ANotificationWithoutItsItemReachesNoScript) {
  hostctl::resetHost();
  init_HostScript();
  {
    ScriptRoots roots;
    int reports = 0;
    hostctl::setGlobal(L"velmolegacyactiondispatch", roots.keep(new hostctl::ScriptFunction([&](Value**, int) -> Value* {
                         ++reports;
                         return &ok;
                       })));
    onActionNotification(nullptr, nullptr);
    NotifyInfo withoutItem{NOTIFY_POST_ACTION_ITEM_EXECUTE, nullptr};
    onActionNotification(reinterpret_cast<void*>(1), &withoutItem);
    EXPECT_EQ(0, reports);
  }
  hostctl::resetHost();
}

}  // namespace
