// Whether reference messages are suspended (DisableRefMsgs).
#pragma once

namespace animcore {

bool refMessagesDisabled();
// Back to sending, whatever the nesting: part of a scene reset.
void enableRefMessagesFully();

}  // namespace animcore
