# Runs a command and fails unless it exits with status 0 and each expected line is a line of its output.
# -DCOMMAND=program;argument... -DEXPECTED=line;line...
execute_process(COMMAND ${COMMAND} OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${COMMAND} exited with ${status}:\n${output}${errors}")
endif()
string(REPLACE "\r\n" "\n" lines "\n${output}")
foreach(line IN LISTS EXPECTED)
  string(FIND "${lines}" "\n${line}\n" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "The output of ${COMMAND} lacks the line \"${line}\":\n${output}${errors}")
  endif()
endforeach()
