# files-probe, a test program with the file roles, and its test, which launches
# it over temporary folders. Included by CMakeLists.txt one folder up.
add_executable(files-probe ${CMAKE_CURRENT_LIST_DIR}/files_probe.cpp)
target_link_libraries(files-probe PRIVATE kelm_host_launcher kelm_runtime)
set_target_properties(files-probe PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
brontel_add_test(files_probe_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/files_probe_test.cpp
                 LIBS kelm_host_launch kelm_runtime)
target_compile_definitions(files_probe_test PRIVATE FILES_PROBE="$<TARGET_FILE:files-probe>")
add_dependencies(files_probe_test files-probe)
