# Compares the bridge reference that the harness prints with the file made from it.
# -DHOST=vlxr-host -DEXPECTED=docs/bridge-reference.md
execute_process(COMMAND ${HOST} reference OUTPUT_VARIABLE reference ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "vlxr-host reference exited with ${status}:\n${errors}")
endif()
file(READ ${EXPECTED} expected)
if(NOT reference STREQUAL expected)
  message(FATAL_ERROR "${EXPECTED} is not what vlxr-host reference prints now.\n"
    "--- expected\n${expected}--- found\n${reference}"
    "After an intended change, refresh it from the repository root with\n"
    "  build/default/bin/vlxr-host reference > ${EXPECTED}")
endif()
