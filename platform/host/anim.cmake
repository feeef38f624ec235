# The animation core of the host SDK layer: geometry, animatables and references, undo and animate
# mode, controllers, nodes and the scene, the class directory.
target_sources(hostsdk PRIVATE
  src/anim/affine_parts.cpp
  src/anim/animatable.cpp
  src/anim/animate_mode.cpp
  src/anim/class_directory.cpp
  src/anim/control.cpp
  src/anim/hold.cpp
  src/anim/matrix3.cpp
  src/anim/message_recorder.cpp
  src/anim/node.cpp
  src/anim/point3.cpp
  src/anim/prs_control.cpp
  src/anim/prs_edit.cpp
  src/anim/prs_restore.cpp
  src/anim/quat.cpp
  src/anim/ref_messages.cpp
  src/anim/reference_maker.cpp
  src/anim/reference_target.cpp
  src/anim/remap_dir.cpp
  src/anim/scene.cpp
  src/anim/set_xform_packet.cpp
  src/anim/weak_reference.cpp
)
