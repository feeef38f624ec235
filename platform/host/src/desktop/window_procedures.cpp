#include "desktop/window_procedures.h"

#include <cwchar>

#include "desktop/font_keeping_window.h"
#include "desktop/input_recording.h"
#include "desktop/track_bar_window.h"
#include "desktop/viewport_window.h"
#include "hostctl/default_host_ui.h"

namespace hostdesktop {

WNDPROC procedureOf(const wchar_t* className) {
  if (std::wcscmp(className, hostctl::trackBarClass) == 0) return recordingProcedure<trackBarProcedure>;
  if (std::wcscmp(className, hostctl::viewportClass) == 0) return recordingProcedure<viewportProcedure>;
  return recordingProcedure<fontKeepingProcedure>;
}

}  // namespace hostdesktop
