# Runs one scenario with the harness and compares its transcript with the golden file.
# -DHOST=vlxr-host -DSCENARIO=examples/x.vlxr -DEXPECTED=examples/x.expected
execute_process(COMMAND ${HOST} run ${SCENARIO}
  OUTPUT_VARIABLE transcript ERROR_VARIABLE errors RESULT_VARIABLE status)
file(READ ${EXPECTED} expected)
if(NOT transcript STREQUAL expected)
  message(FATAL_ERROR "The transcript of ${SCENARIO} differs from ${EXPECTED}.\n"
    "--- expected\n${expected}--- found\n${transcript}${errors}"
    "After an intended change, refresh the golden file from the repository root with\n"
    "  vlxr-host run ${SCENARIO} > ${EXPECTED}")
endif()
if(NOT status EQUAL 0)
  message(FATAL_ERROR "vlxr-host run ${SCENARIO} exited with ${status}:\n${errors}")
endif()
