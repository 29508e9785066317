# Fails when a library reaches outside its layer: platform/ includes only
# itself; console/, engine/ and calendar/ include only themselves and
# platform/.  Also fails when library code ends the process: only
# platform's exit module does, and the printer's forked child with _exit.
# -DSRC=<source directory>.
set(layers platform console engine calendar)
set(allowed_platform platform)
set(allowed_console console platform)
set(allowed_engine engine platform)
set(allowed_calendar calendar platform)

set(bad "")
foreach(layer ${layers})
  file(GLOB_RECURSE files RELATIVE ${SRC} ${SRC}/${layer}/*.h ${SRC}/${layer}/*.cc
       ${SRC}/${layer}/*.inc)
  foreach(f ${files})
    file(STRINGS ${SRC}/${f} lines REGEX "#include \"[^\"/]+/")
    foreach(line ${lines})
      if(line MATCHES "#include \"([^\"/]+)/")
        list(FIND allowed_${layer} "${CMAKE_MATCH_1}" at)
        if(at EQUAL -1)
          string(APPEND bad "\n  ${f}: ${line}")
        endif()
      endif()
    endforeach()
    if(f STREQUAL "platform/exit.cc" OR f STREQUAL "platform/exit.h")
      continue()
    endif()
    file(STRINGS ${SRC}/${f} lines
         REGEX "(^|[^A-Za-z0-9_])(exit|_Exit|_exit|abort|quick_exit|terminate|exitProgram)[ ]*\\(")
    foreach(line ${lines})
      if(f STREQUAL "platform/printer.cc" AND line MATCHES "::_exit\\(127\\);")
        continue()  # the forked child that could not run the spool program
      endif()
      string(APPEND bad "\n  ${f}: ${line}")
    endforeach()
  endforeach()
endforeach()
if(bad)
  message(FATAL_ERROR "library code outside its layer, or ending the process:${bad}")
endif()
