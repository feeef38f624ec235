# vlxr_module_exports(TARGET DEF_FILE): the module exports what DEF_FILE names, by name and by ordinal
# ("    Name @ordinal" lines), and nothing else.
#
# On Windows the linker reads the .def file. Elsewhere a version script made from it exports those
# names and DllMain and keeps every other symbol local; each export is the one symbol of a version
# named WIN32_EXPORT_<ordinal>_<name>, which is where the Win32 layer's GetProcAddress finds an ordinal.
function(vlxr_module_exports target def_file)
  if(WIN32)
    target_sources(${target} PRIVATE ${def_file})
    return()
  endif()
  file(STRINGS ${def_file} def_lines REGEX "^[ \t]+[A-Za-z_][A-Za-z0-9_]*[ \t]+@[0-9]+")
  set(script "WIN32_EXPORTS {\n  global: DllMain;\n  local: *;\n};\n")
  foreach(line IN LISTS def_lines)
    string(REGEX REPLACE "^[ \t]+([A-Za-z_][A-Za-z0-9_]*)[ \t]+@([0-9]+).*" "\\1" name "${line}")
    string(REGEX REPLACE "^[ \t]+([A-Za-z_][A-Za-z0-9_]*)[ \t]+@([0-9]+).*" "\\2" ordinal "${line}")
    string(APPEND script "WIN32_EXPORT_${ordinal}_${name} {\n  global: ${name};\n};\n")
  endforeach()
  set(version_script ${CMAKE_CURRENT_BINARY_DIR}/${target}.map)
  file(CONFIGURE OUTPUT ${version_script} CONTENT "${script}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${def_file})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${version_script})
  target_link_options(${target} PRIVATE -Wl,--version-script=${version_script})
  # The fuzz build's sanitizer and coverage run time lives in the fuzz target, which loads the module.
  if(NOT VLXR_FUZZ)
    target_link_options(${target} PRIVATE -Wl,--no-undefined)
  endif()
endfunction()
