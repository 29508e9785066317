# Runs calgen and compares its output with the committed tables: the rows
# (calgen) and the jie minutes (calgen --jie-minutes).
# Arguments: -DCALGEN=<program> -DSOURCE_DIR=<top of the sources> -DOUT_DIR=<dir>
function(regenerate name)
  set(out ${OUT_DIR}/${name})
  set(expected ${SOURCE_DIR}/calendar/${name})
  execute_process(COMMAND ${CALGEN} ${ARGN} OUTPUT_FILE ${out} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "calgen ${ARGN} failed (${rc})")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${out} ${expected} RESULT_VARIABLE differ)
  if(NOT differ EQUAL 0)
    message(FATAL_ERROR "regenerated ${out} differs from ${expected}")
  endif()
endfunction()

regenerate(tables.inc)
regenerate(jie_minutes.inc --jie-minutes)
