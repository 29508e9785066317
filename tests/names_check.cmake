# Fails when a test's name is not made of words: the "# GetParam() = ..."
# dump of a parameter's bytes (gtest_discover_tests without
# NO_PRETTY_VALUES) or a bare parameter index (a parameterized suite
# without a name generator).  -DCTEST=<ctest> -DDIR=<build directory>.
execute_process(COMMAND ${CTEST} -N --test-dir ${DIR}
                OUTPUT_VARIABLE listing RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "ctest -N failed: ${rc}")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(bad "")
foreach(line ${lines})
  if(line MATCHES "Test +#[0-9]+: (.*)$")
    set(name "${CMAKE_MATCH_1}")
    if(name MATCHES "GetParam|TypeParam|/[0-9]+$")
      string(APPEND bad "\n  ${name}")
    endif()
  endif()
endforeach()
if(bad)
  message(FATAL_ERROR "test names that are not words:${bad}")
endif()
