# The host's user interface on the desktop (control API hostctl/host_desktop.h): the host's window
# classes with its custom controls, the procedures of its track bars and viewports (hostctl/host_windows.h),
# and the windows that tests and the harness open. A window of another process exists only through the
# Win32 layer's control API.
target_sources(hostsdk PRIVATE
  src/desktop/class_registration.cpp
  src/desktop/font_keeping_window.cpp
  src/desktop/host_desktop.cpp
  src/desktop/track_bar_window.cpp
  src/desktop/viewport_window.cpp
  src/desktop/window_procedures.cpp
)
if(NOT WIN32)
  target_sources(hostsdk PRIVATE src/desktop/foreign_window.cpp)
  target_link_libraries(hostsdk PRIVATE win32control)
endif()
