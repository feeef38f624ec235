// The host's action-item notifications, reported to the global script function
// "velmolegacyactiondispatch" while the bridge is bound.
#pragma once

#include <hostsdk/hostsdk.h>

// Registers (true) or unregisters (false) the callbacks for the notifications before and after an action
// item executes; nothing happens when the registration is already as asked.
void setActionNotifications(bool on);

// The host's callback: parameter 0 for the notification before the action, 1 for the one after.
void onActionNotification(void* parameter, NotifyInfo* info);

// Records a failed report in the bound bridge and posts its error notification; never throws.
void reportActionFailure() noexcept;
