# vlxr_release_binary(TARGET): TARGET ships in the release package. In the Windows build it is stripped
# after linking, and its debug information goes into TARGET_FILE.debug beside it (for the symbols
# package), which the stripped file names in its .gnu_debuglink section so that a debugger finds it.
function(vlxr_release_binary target)
  if(NOT WIN32)
    return()
  endif()
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_OBJCOPY} --only-keep-debug $<TARGET_FILE:${target}> $<TARGET_FILE:${target}>.debug
    COMMAND ${CMAKE_OBJCOPY} --strip-all --add-gnu-debuglink=$<TARGET_FILE:${target}>.debug $<TARGET_FILE:${target}>
    VERBATIM)
endfunction()
