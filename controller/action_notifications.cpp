#include "controller/action_notifications.h"

#include "bridge/bridge_operations.h"
#include "bridge/native_bridge.h"
#include "controller/global_script_call.h"
#include "module/bridge_install.h"

namespace {

bool actionNotificationsRegistered = false;

void* const beforeAction = nullptr;
void* const afterAction = reinterpret_cast<void*>(1);

void reportAction(void* parameter, ActionItem& item) {
  GlobalScriptCall call(bridgeInstance, L"velmolegacyactiondispatch", 2);
  if (!call.functionDefined()) return;
  call.argument(0) = Integer::intern(parameter ? 1 : 0);
  call.argument(1) = Integer::intern(item.GetId());
  call.apply();
}

}  // namespace

void setActionNotifications(bool on) {
  if (on == actionNotificationsRegistered) return;
  if (on) {
    RegisterNotification(onActionNotification, beforeAction, NOTIFY_PRE_ACTION_ITEM_EXECUTE);
    RegisterNotification(onActionNotification, afterAction, NOTIFY_POST_ACTION_ITEM_EXECUTE);
  } else {
    UnRegisterNotification(onActionNotification, beforeAction, NOTIFY_PRE_ACTION_ITEM_EXECUTE);
    UnRegisterNotification(onActionNotification, afterAction, NOTIFY_POST_ACTION_ITEM_EXECUTE);
  }
  actionNotificationsRegistered = on;
}

void onActionNotification(void* parameter, NotifyInfo* info) {
  if (!info || !info->callParam) return;
  try {
    reportAction(parameter, *static_cast<ActionItem*>(info->callParam));
  } catch (...) {
    reportActionFailure();
  }
}

void reportActionFailure() noexcept {
  if (!bridgeInstance || bridgeInstance->stopped) return;
  try {
    bridgeInstance->shortcutError = L"C++ action notification failed";
    postNotification(*bridgeInstance);
  } catch (...) {
    // The report is lost; the host's action must not see it.
  }
}
