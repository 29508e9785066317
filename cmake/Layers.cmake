# The layers as the compiler sees them.  Every library gets an include root
# of its own under the build tree, holding one link to its source folder
# (e.g. include-roots/calendar/calendar -> calendar/), and passes that root
# on PUBLIC to what links it.  So "calendar/pillars.h" is found only by code
# that links calendar: a library that includes a layer above it, or a
# sibling it does not link, does not compile.

# chartsuite_include_root(TARGET FOLDER): FOLDER (relative to the top of
# the sources, e.g. "platform" or "apps/birthin") is reachable under its
# own name from TARGET and from everything that links TARGET.
function(chartsuite_include_root target folder)
  set(root ${CMAKE_BINARY_DIR}/include-roots/${target})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(NOT IS_SYMLINK ${root}/${folder})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC ${root})
endfunction()

# chartsuite_program(TARGET): one of the installed programs.  The C++
# runtime is linked in, so that a short run does not spend most of its
# instructions in the dynamic loader binding libstdc++ (bench/startup).
# Sanitizer and fuzz builds keep the shared runtime their checkers expect.
function(chartsuite_program target)
  if(NOT CHARTSUITE_SANITIZE AND NOT CHARTSUITE_FUZZ)
    target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc)
  endif()
  install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endfunction()
