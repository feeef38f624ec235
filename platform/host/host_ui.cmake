# The host's user-interface services: notifications, action items, command mode, redraw and time of the
# core interface, its viewports (views, selection hit test and node pick: hostctl/host_windows.h), the
# default host user interface built on a host desktop (hostctl/default_host_ui.h), and the script engine's
# class objects of registered classes.
target_sources(hostsdk PRIVATE
  src/core/action_item.cpp
  src/core/action_manager.cpp
  src/core/command_mode.cpp
  src/core/notifications.cpp
  src/core/viewports.cpp
  src/desktop/default_host_ui.cpp
  src/script/class_values.cpp
)
