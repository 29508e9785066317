# Runs a generator and compares its output with the committed file.
# Arguments: -DGENERATOR=<program;args...> -DEXPECTED=<committed file> -DOUT=<file>
execute_process(COMMAND ${GENERATOR} OUTPUT_FILE ${OUT} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${GENERATOR} failed (${rc})")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT} ${EXPECTED} RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
  message(FATAL_ERROR "regenerated ${OUT} differs from ${EXPECTED}")
endif()
