# The host's user interface on the desktop (control API hostctl/host_desktop.h): the host's window
# classes with its custom controls, the procedures of its track bars and viewports (hostctl/host_windows.h),
# the record of the input its windows receive (hostctl/host_inputs.h),
# and the windows that tests and the harness open. A window of another process exists only through the
# Win32 layer's control API.
target_sources(hostsdk PRIVATE
  src/desktop/class_registration.cpp
  src/desktop/font_keeping_window.cpp
  src/desktop/host_desktop.cpp
  src/desktop/input_recording.cpp
  src/desktop/track_bar_window.cpp
  src/desktop/viewport_window.cpp
  src/desktop/window_procedures.cpp
)
if(WIN32)
  target_sources(hostsdk PRIVATE src/desktop/dispatched_time_windows.cpp)
else()
  target_sources(hostsdk PRIVATE src/desktop/dispatched_time_layer.cpp src/desktop/foreign_window.cpp)
  target_link_libraries(hostsdk PRIVATE win32control)
endif()
