# The release packages of the Windows build (`cmake --workflow --preset package`, CPack's ZIP generator):
#
#   VelmoLegacyInput-VERSION-win64.zip          the plug-in, its install text, the harness kit (harness/:
#                                               vlxr-host.exe, libhostsdk.dll, vlxr-foreign-window.exe,
#                                               the examples with their transcripts, a README) and
#                                               SHA256SUMS of every other file in it
#   VelmoLegacyInput-VERSION-win64-symbols.zip  the debug files of those binaries, each in its binary's
#                                               folder, where a debugger looks for it
#
# VERSION is the plug-in's version text in module/plugin_version.h.
file(STRINGS ${CMAKE_SOURCE_DIR}/module/plugin_version.h version_define REGEX "^#define VLXR_VERSION_TEXT \"")
string(REGEX REPLACE "^#define VLXR_VERSION_TEXT \"([^\"]+)\".*" "\\1" VLXR_VERSION "${version_define}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/module/plugin_version.h)

# A release binary in a folder of the package, and its debug file in the same folder of the symbols package.
function(vlxr_package_binary target destination)
  install(PROGRAMS $<TARGET_FILE:${target}> DESTINATION ${destination} COMPONENT release)
  install(FILES $<TARGET_FILE:${target}>.debug DESTINATION ${destination} COMPONENT symbols)
endfunction()
vlxr_package_binary(VelmoLegacyInput2027 .)
foreach(target vlxr-host vlxr-foreign-window hostsdk)
  vlxr_package_binary(${target} harness)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/package/INSTALL.txt DESTINATION . COMPONENT release)
install(FILES ${CMAKE_SOURCE_DIR}/package/harness-README.txt DESTINATION harness RENAME README.txt
        COMPONENT release)

# The examples that run on Windows, with their transcripts.
include(${CMAKE_SOURCE_DIR}/examples/examples.cmake)
file(GLOB example_scenarios CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/examples/*.vlxr)
foreach(scenario IN LISTS example_scenarios)
  get_filename_component(example ${scenario} NAME_WE)
  if(NOT example IN_LIST vlxr_linux_only_examples)
    install(FILES ${scenario} ${CMAKE_SOURCE_DIR}/examples/${example}.expected DESTINATION harness/examples
            COMPONENT release)
  endif()
endforeach()

# Last: the sums of everything the release package holds, in the format `sha256sum -c` reads.
install(CODE [[
  set(root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
  file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${root}" "${root}/*")
  list(REMOVE_ITEM files SHA256SUMS)
  list(FILTER files EXCLUDE REGEX "\\.debug$")
  list(SORT files)
  set(sums "")
  foreach(file IN LISTS files)
    file(SHA256 "${root}/${file}" hash)
    string(APPEND sums "${hash}  ${file}\n")
  endforeach()
  file(WRITE "${root}/SHA256SUMS" "${sums}")
]] COMPONENT release)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME VelmoLegacyInput)
set(CPACK_PACKAGE_VERSION ${VLXR_VERSION})
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL release symbols)
set(CPACK_ARCHIVE_RELEASE_FILE_NAME VelmoLegacyInput-${VLXR_VERSION}-win64)
set(CPACK_ARCHIVE_SYMBOLS_FILE_NAME VelmoLegacyInput-${VLXR_VERSION}-win64-symbols)
include(CPack)
