#include "desktop/input_recording.h"

namespace hostdesktop {

LONG dispatchedMessageTime() { return GetMessageTime(); }

}  // namespace hostdesktop
