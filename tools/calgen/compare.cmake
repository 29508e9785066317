# Runs calgen and compares its output with the committed tables.
# Arguments: -DCALGEN=<program> -DEXPECTED=<calendar/tables.inc> -DOUT=<file>
execute_process(COMMAND ${CALGEN} OUTPUT_FILE ${OUT} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "calgen failed (${rc})")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT} ${EXPECTED} RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
  message(FATAL_ERROR "regenerated tables ${OUT} differ from ${EXPECTED}")
endif()
