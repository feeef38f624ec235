// Broadcast notifications of the host: plug-ins register a callback for a code and receive every
// broadcast of that code until they unregister.
#pragma once

#include "hostsdk/api.h"

// Sent before and after the host executes an action item; the record's callParam is the ActionItem.
inline constexpr int NOTIFY_PRE_ACTION_ITEM_EXECUTE = 157;
inline constexpr int NOTIFY_POST_ACTION_ITEM_EXECUTE = 158;

struct NotifyInfo {
  int intcode = 0;
  void* callParam = nullptr;
};

typedef void (*NOTIFYPROC)(void* param, NotifyInfo* info);

// Registers `proc` with `param` for `code`; a pair already registered for the code is not added again.
// Returns nonzero on success.
HOSTSDK_API int RegisterNotification(NOTIFYPROC proc, void* param, int code);
// Removes the registration of `proc` with `param` for `code`. Returns nonzero when one was removed.
HOSTSDK_API int UnRegisterNotification(NOTIFYPROC proc, void* param, int code);
