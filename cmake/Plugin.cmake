# The plug-in module VelmoLegacyInput2027.dlc: its sources live in module/, bridge/, controller/, ui/,
# biped/ and fonts/. It sees only <windows.h>, <commctrl.h> and the host SDK headers: no control API.
#
# Each folder names its sources on the module. They are compiled once, into the object library
# plugin_objects, which the module is linked from; the module exports only the loader's entry points, so
# the one test that must drive the bridge from the inside (tests/plugin, plugin_event_tests) links the same
# objects instead.
add_library(VelmoLegacyInput2027 MODULE)
set_target_properties(VelmoLegacyInput2027 PROPERTIES PREFIX "" SUFFIX ".dlc")
foreach(dir module bridge controller ui biped fonts)
  if(EXISTS ${CMAKE_SOURCE_DIR}/${dir}/CMakeLists.txt)
    add_subdirectory(${dir})
  endif()
endforeach()
get_target_property(plugin_sources VelmoLegacyInput2027 SOURCES)
set_property(TARGET VelmoLegacyInput2027 PROPERTY SOURCES "")

add_library(plugin_objects OBJECT ${plugin_sources})
set_target_properties(plugin_objects PROPERTIES CXX_VISIBILITY_PRESET default VISIBILITY_INLINES_HIDDEN OFF)
target_include_directories(plugin_objects PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(plugin_objects PUBLIC hostsdk)
if(WIN32)
  target_link_libraries(plugin_objects PUBLIC comctl32)
else()
  target_link_libraries(plugin_objects PUBLIC win32layer)
endif()
vlxr_warnings(plugin_objects)

target_link_libraries(VelmoLegacyInput2027 PRIVATE plugin_objects)

# The exports are named once, in module/exports.def.
vlxr_module_exports(VelmoLegacyInput2027 ${CMAKE_SOURCE_DIR}/module/exports.def)
