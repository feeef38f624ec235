# Biped rigs of the host SDK layer: the driver with its keys and key batches, the controllers of a
# rig's nodes, and the control API that builds rigs.
target_sources(hostsdk PRIVATE
  src/biped/biped_control.cpp
  src/biped/biped_driver.cpp
  src/control/biped_rig_control.cpp
)
