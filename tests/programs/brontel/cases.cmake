# brontel: its entry in a test process over a recording language.
# Included by the CMakeLists.txt of tests/programs.

brontel_add_test(programs_brontel_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/brontel_test.cpp ${PROJECT_SOURCE_DIR}/programs/brontel_manifest.cpp
  LIBS kelm_host_launch brontel_session)
add_dependencies(programs_brontel_test brontel)
