# brontel: its entry in a test process over a recording language.
# Included by the CMakeLists.txt of tests/programs.

brontel_add_test(programs_brontel_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/brontel_test.cpp ${PROJECT_SOURCE_DIR}/programs/brontel_manifest.cpp
  LIBS kelm_host_launch brontel_session)
add_dependencies(programs_brontel_test brontel)

# brontel from a shell: the modes, the refusals, the image cache, and the loop
# through a pipe and at a pseudo-terminal. The library's images come first.
add_test(NAME brontel_sessions
  COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/brontel_sessions.py $<TARGET_FILE:brontel>)
set_tests_properties(brontel_sessions PROPERTIES TIMEOUT 600)

# brontel over broken copies of the library it was built with.
add_test(NAME brontel_broken_library
  COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/broken_library.py $<TARGET_FILE:brontel>
    ${CMAKE_BINARY_DIR}/share/brontel/library)
set_tests_properties(brontel_broken_library PROPERTIES TIMEOUT 600)

# Runs that share one package state, twenty started at once, round after round.
add_test(NAME brontel_parallel_cache
  COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/parallel_cache.py $<TARGET_FILE:brontel>)
set_tests_properties(brontel_parallel_cache PROPERTIES TIMEOUT 300)

# readFile of a named pipe whose writer comes late.
add_test(NAME brontel_named_pipe
  COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/named_pipe.py $<TARGET_FILE:brontel>)

# brontel-census: brontel with a census of the live cells at each new peak.
add_test(NAME brontel_census
  COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/census.py $<TARGET_FILE:brontel-census>)
set_tests_properties(brontel_census PROPERTIES TIMEOUT 300)

# A larger core's pages are not touched at the start.
add_test(NAME brontel_core_pages
  COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/core_pages.py $<TARGET_FILE:brontel>)

# Standard output on a full device: whether the output is held to the end of
# the run, sent at a line end, flushed, or closed, the run fails with the
# stream's name, and so does the launcher's help.
foreach(program put_str put_str_ln flush no_buffering close)
  brontel_add_hostile_case(brontel_full_output_${program} 1 "brontel: standard output: write failed (no space left on device)" /dev/full -
    brontel --state ${CMAKE_CURRENT_BINARY_DIR}/full_output_state
    -d ${CMAKE_CURRENT_LIST_DIR}/full_output/${program} -m Main.hs)
endforeach()
brontel_add_hostile_case(brontel_full_output_help 1 "brontel: standard output: write failed (no space left on device)" /dev/full -
  brontel --help)
brontel_add_hostile_case(brontel_full_output_value 1 "brontel: standard output: write failed (no space left on device)" /dev/full -
  brontel --state ${CMAKE_CURRENT_BINARY_DIR}/full_output_state -e "1 + 1")

# brontel's core sizes: the least one the library loads in, the range, and a
# core the system cannot give.
add_test(NAME brontel_core_sizes
  COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/core_sizes.py $<TARGET_FILE:brontel>)
set_tests_properties(brontel_core_sizes PROPERTIES TIMEOUT 600)

# What a user reads when brontel refuses or fails, one row a case.
add_test(NAME brontel_messages_table
  COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/messages_table.py $<TARGET_FILE:brontel>)
set_tests_properties(brontel_messages_table PROPERTIES TIMEOUT 600)

# brontel over generated programs of a size that once outgrew the default
# core or took quadratic time.
add_test(NAME brontel_large_programs
  COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/large_programs.py $<TARGET_FILE:brontel>)
set_tests_properties(brontel_large_programs PROPERTIES TIMEOUT 600)
