# What plug-in classes and their callers need of the host beyond the animation core: class descriptors'
# parameter blocks, saving and loading the scene, the core interface with its macro recorder, and the
# control API's script functions.
target_sources(hostsdk PRIVATE
  src/anim/scene_file.cpp
  src/control/script_function.cpp
  src/core/core_interface.cpp
  src/params/param_block_desc.cpp
  src/params/param_restore.cpp
  src/params/parameter_block.cpp
)
