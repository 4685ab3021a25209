# End-to-end cases of the host launcher: fennick, and launch-probe, a test
# program with a declaration of every kind. Included by CMakeLists.txt here.

if(TARGET kelm_host_launcher)
  add_executable(launch-probe ${CMAKE_CURRENT_LIST_DIR}/launch_probe/launch_probe.cpp)
  target_link_libraries(launch-probe PRIVATE kelm_host_launcher kelm_runtime)
  set_target_properties(launch-probe PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  brontel_add_program_cases(launch_probe launch-probe DIRECTORY ${CMAKE_CURRENT_LIST_DIR}/launch_probe)
endif()

if(TARGET fennick)
  brontel_add_program_cases(fennick fennick DIRECTORY ${CMAKE_CURRENT_LIST_DIR}/fennick)
endif()
