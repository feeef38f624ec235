// The host's notification registrations.
#pragma once

namespace notifications {

// Sends `code` with `callParam` to every callback registered for it, in registration order.
void broadcast(int code, void* callParam);
// Drops every registration (part of a host reset).
void reset();

}  // namespace notifications
