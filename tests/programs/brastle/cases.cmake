# brastle: restore runs and command lines from the files beside this one, and
# the end of a serving process at SIGTERM and SIGINT.
brontel_add_program_cases(brastle brastle DIRECTORY ${CMAKE_CURRENT_LIST_DIR})
foreach(signal TERM INT)
  add_test(NAME brastle_ends_at_${signal}
    COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/signal_end.sh $<TARGET_FILE:brastle> ${signal})
  set_tests_properties(brastle_ends_at_${signal} PROPERTIES TIMEOUT 120)
endforeach()
brontel_add_hostile_case(brastle_full_output 1
  "brastle: unhandled exception USE_ERROR: standard output: a write failed" /dev/full - brastle --restores 2)

# brastle run in a test process.
brontel_add_test(brastle_program_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/brastle_test.cpp
          ${PROJECT_SOURCE_DIR}/programs/brastle.cpp ${PROJECT_SOURCE_DIR}/programs/brastle_program.cpp
  LIBS kelm_host_launch kelm_runtime kelm_server)
add_dependencies(brastle_program_test brastle)
