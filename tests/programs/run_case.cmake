# Runs one end-to-end case (see CMakeLists.txt beside this file) and fails
# when its output or status differ from what is expected.
cmake_minimum_required(VERSION 3.25)
file(STRINGS ${ARGUMENTS_FILE} arguments)
string(REPLACE "@SOURCE@" "${SOURCE}" arguments "${arguments}")
set(input_option "")
if(STDIN_FILE)
  set(input_option INPUT_FILE ${STDIN_FILE})
endif()
execute_process(COMMAND ${PROGRAM} ${arguments}
  ${input_option}
  OUTPUT_VARIABLE actual_stdout
  ERROR_VARIABLE actual_stderr
  RESULT_VARIABLE actual_status)

set(failed FALSE)
foreach(stream stdout stderr)
  string(TOUPPER ${stream} upper)
  set(expected "")
  if(EXPECT_${upper})
    file(READ ${EXPECT_${upper}} expected)
  endif()
  if(NOT actual_${stream} STREQUAL expected)
    message("${stream} differs.\n--- expected:\n${expected}--- actual:\n${actual_${stream}}---")
    set(failed TRUE)
  endif()
endforeach()
if(NOT actual_status STREQUAL EXPECT_STATUS)
  message("exit status differs: expected ${EXPECT_STATUS}, actual ${actual_status}")
  set(failed TRUE)
endif()
if(failed)
  message(FATAL_ERROR "case failed: ${PROGRAM} ${arguments}")
endif()
