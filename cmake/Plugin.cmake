# The plug-in module VelmoLegacyInput2027.dlc: its sources live in module/, bridge/, controller/, ui/,
# biped/ and fonts/. It sees only <windows.h>, <commctrl.h> and the host SDK headers: no control API.
add_library(VelmoLegacyInput2027 MODULE)
set_target_properties(VelmoLegacyInput2027 PROPERTIES PREFIX "" SUFFIX ".dlc"
                      CXX_VISIBILITY_PRESET default VISIBILITY_INLINES_HIDDEN OFF)
foreach(dir module bridge controller ui biped fonts)
  if(EXISTS ${CMAKE_SOURCE_DIR}/${dir}/CMakeLists.txt)
    add_subdirectory(${dir})
  endif()
endforeach()
target_include_directories(VelmoLegacyInput2027 PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(VelmoLegacyInput2027 PRIVATE hostsdk)
if(NOT WIN32)
  target_link_libraries(VelmoLegacyInput2027 PRIVATE win32layer)
endif()
vlxr_warnings(VelmoLegacyInput2027)

# The exports are named once, in module/exports.def; elsewhere a version script generated from it
# keeps every other symbol local.
set(VLXR_DEF_FILE ${CMAKE_SOURCE_DIR}/module/exports.def)
if(WIN32)
  target_sources(VelmoLegacyInput2027 PRIVATE ${VLXR_DEF_FILE})
else()
  file(STRINGS ${VLXR_DEF_FILE} def_lines REGEX "^[ \t]+[A-Za-z_][A-Za-z0-9_]*[ \t]+@[0-9]+")
  set(exported "DllMain;")
  foreach(line IN LISTS def_lines)
    string(REGEX REPLACE "^[ \t]+([A-Za-z_][A-Za-z0-9_]*).*" "\\1" name "${line}")
    string(APPEND exported " ${name};")
  endforeach()
  set(VLXR_VERSION_SCRIPT ${CMAKE_BINARY_DIR}/VelmoLegacyInput2027.map)
  file(WRITE ${VLXR_VERSION_SCRIPT} "{\n  global: ${exported}\n  local: *;\n};\n")
  set_property(TARGET VelmoLegacyInput2027 APPEND PROPERTY LINK_DEPENDS ${VLXR_DEF_FILE})
  target_link_options(VelmoLegacyInput2027 PRIVATE -Wl,--version-script=${VLXR_VERSION_SCRIPT}
                      -Wl,--no-undefined)
endif()
