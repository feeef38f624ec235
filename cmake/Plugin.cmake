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

# Nothing in the plug-in needs POSIX threads: it is compiled and linked with the Win32 thread model, whose
# C++ run time brings no threads library with a TLS callback of its own, and it leaves out the C run
# time's TLS support (module/no_tls_directory.cpp, in the module only: the programs that link the plug-in's
# objects keep theirs).
if(MINGW)
  set_target_properties(plugin_objects VelmoLegacyInput2027 PROPERTIES
    C_COMPILER_LAUNCHER ${VLXR_WIN32_THREAD_MODEL_LAUNCHER}
    CXX_COMPILER_LAUNCHER ${VLXR_WIN32_THREAD_MODEL_LAUNCHER}
    CXX_LINKER_LAUNCHER ${VLXR_WIN32_THREAD_MODEL_LAUNCHER})
  target_sources(VelmoLegacyInput2027 PRIVATE ${CMAKE_SOURCE_DIR}/module/no_tls_directory.cpp)
  vlxr_warnings(VelmoLegacyInput2027)
endif()
vlxr_release_binary(VelmoLegacyInput2027)

# The exports are named once, in module/exports.def.
vlxr_module_exports(VelmoLegacyInput2027 ${CMAKE_SOURCE_DIR}/module/exports.def)
