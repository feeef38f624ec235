// An action item of the host's user interface: a command with an id that the host executes.
#pragma once

#include <windows.h>

#include "hostsdk/heap.h"

class HOSTSDK_API ActionItem : public HostHeapOperators {
 public:
  virtual ~ActionItem();
  // The command id of the item within its table.
  virtual int GetId() = 0;
  // Runs the command. The host sends NOTIFY_PRE_ACTION_ITEM_EXECUTE and
  // NOTIFY_POST_ACTION_ITEM_EXECUTE around it, with this item as call parameter.
  virtual BOOL ExecuteAction() = 0;
  // Executes the item as the host does: the notifications around ExecuteAction.
  BOOL Execute();
};
