# Runs a generator and compares its output with the committed file.
# Arguments: -DGENERATOR=<program;args...> -DEXPECTED=<committed file> -DOUT=<file>
# Included by another script, it gives regenerate_compare() for several files.

# regenerate_compare(GENERATOR OUT EXPECTED): GENERATOR (a list: program and
# arguments) writes OUT, which must be EXPECTED byte for byte.
function(regenerate_compare generator out expected)
  execute_process(COMMAND ${generator} OUTPUT_FILE ${out} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${generator} failed (${rc})")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${out} ${expected} RESULT_VARIABLE differ)
  if(NOT differ EQUAL 0)
    message(FATAL_ERROR "regenerated ${out} differs from ${expected}")
  endif()
endfunction()

if(DEFINED GENERATOR)
  regenerate_compare("${GENERATOR}" "${OUT}" "${EXPECTED}")
endif()
