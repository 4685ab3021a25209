# brastle: restore runs and command lines from the files beside this one, and
# the end of a serving process at SIGTERM and SIGINT.
if(TARGET brastle)
  brontel_add_program_cases(brastle brastle DIRECTORY ${CMAKE_CURRENT_LIST_DIR})
  foreach(signal TERM INT)
    add_test(NAME brastle_ends_at_${signal}
      COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/signal_end.sh $<TARGET_FILE:brastle> ${signal})
    set_tests_properties(brastle_ends_at_${signal} PROPERTIES TIMEOUT 120)
  endforeach()
endif()
