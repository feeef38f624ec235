#include <win32_desktop.h>

#include "desktop/input_recording.h"

namespace hostdesktop {

LONG dispatchedMessageTime() { return win32ctl::dispatchedMessageTime(); }

}  // namespace hostdesktop
