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

# brontel over generated programs of a size that once outgrew the default
# core or took quadratic time.
add_test(NAME brontel_large_programs
  COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/large_programs.py $<TARGET_FILE:brontel>)
set_tests_properties(brontel_large_programs PROPERTIES TIMEOUT 600)
