#include <hostsdk/action_item.h>
#include <hostsdk/notify.h>

#include "core/notification_registry.h"

ActionItem::~ActionItem() = default;

BOOL ActionItem::Execute() {
  notifications::broadcast(NOTIFY_PRE_ACTION_ITEM_EXECUTE, this);
  const BOOL result = ExecuteAction();
  notifications::broadcast(NOTIFY_POST_ACTION_ITEM_EXECUTE, this);
  return result;
}
