# Runs DUMP, the program that list_constants.cmake wrote, and compiles the checks it prints with the
# MinGW-w64 compiler MINGW_CXX against MinGW-w64's Windows headers: every constant, text and value macro
# that the layer's headers share with those has the same value in both. WORK is a folder for the checks.
cmake_minimum_required(VERSION 3.25)

set(checks ${WORK}/header_constants_check.cpp)
execute_process(COMMAND ${DUMP} OUTPUT_FILE ${checks} RESULT_VARIABLE dumped)
if(NOT dumped EQUAL 0)
  message(FATAL_ERROR "${DUMP} failed: ${dumped}")
endif()
execute_process(COMMAND ${MINGW_CXX} -std=c++20 -fsyntax-only -DUNICODE -D_UNICODE ${checks}
                RESULT_VARIABLE compiled ERROR_VARIABLE errors)
if(NOT compiled EQUAL 0)
  string(REGEX MATCHALL "static assertion failed: [^\n]*" differences "${errors}")
  if(differences)
    list(JOIN differences "\n" differences)
    message(FATAL_ERROR "the layer's headers give these another value than Windows' headers:\n${differences}")
  endif()
  message(FATAL_ERROR "the checks do not compile with ${MINGW_CXX}:\n${errors}")
endif()
