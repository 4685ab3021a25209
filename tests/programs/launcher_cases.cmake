# End-to-end cases of the host launcher: fennick, and launch-probe, a test
# program with a declaration of every kind. Included by CMakeLists.txt here.

add_executable(launch-probe ${CMAKE_CURRENT_LIST_DIR}/launch_probe/launch_probe.cpp)
target_link_libraries(launch-probe PRIVATE kelm_host_launcher kelm_runtime)
set_target_properties(launch-probe PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
brontel_add_program_cases(launch_probe launch-probe DIRECTORY ${CMAKE_CURRENT_LIST_DIR}/launch_probe)

brontel_add_program_cases(fennick fennick DIRECTORY ${CMAKE_CURRENT_LIST_DIR}/fennick)

# The programs run in a test process: their manifests against their
# declarations, and what they write.
brontel_add_test(launcher_fennick_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/launcher_tests/fennick_test.cpp
          ${PROJECT_SOURCE_DIR}/programs/fennick_main.cpp ${PROJECT_SOURCE_DIR}/programs/fennick_program.cpp
  LIBS kelm_host_launch kelm_runtime)
add_dependencies(launcher_fennick_test fennick)
brontel_add_test(launcher_launch_probe_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/launcher_tests/launch_probe_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/launch_probe/launch_probe.cpp
  LIBS kelm_host_launch kelm_runtime)
brontel_add_test(launcher_command_line_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/launcher_tests/command_line_test.cpp
  LIBS kelm_host_launch kelm_runtime)
