# Runs the harness and compares what it writes with a golden file: by default the transcript of one
# scenario, or the output of other ARGUMENTS (such as reference).
# -DHOST=vlxr-host -DSCENARIO=examples/x.vlxr -DEXPECTED=examples/x.expected [-DARGUMENTS=word;...]
if(NOT DEFINED ARGUMENTS)
  set(ARGUMENTS run ${SCENARIO})
endif()
string(REPLACE ";" " " shown "${ARGUMENTS}")
execute_process(COMMAND ${HOST} ${ARGUMENTS}
  OUTPUT_VARIABLE transcript ERROR_VARIABLE errors RESULT_VARIABLE status)
file(READ ${EXPECTED} expected)
if(NOT transcript STREQUAL expected)
  message(FATAL_ERROR "What vlxr-host ${shown} writes differs from ${EXPECTED}.\n"
    "--- expected\n${expected}--- found\n${transcript}${errors}"
    "After an intended change, refresh the golden file from the repository root with\n"
    "  build/default/bin/vlxr-host ${shown} > ${EXPECTED}")
endif()
if(NOT status EQUAL 0)
  message(FATAL_ERROR "vlxr-host ${shown} exited with ${status}:\n${errors}")
endif()
