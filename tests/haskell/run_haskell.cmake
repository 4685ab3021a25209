# Runs one Haskell test program: NAME.hs, a module Main, as Main.hs of a
# folder of its own (or the modules of the folder NAME, Main.hs among them)
# with brontel -m, over a package state of its own, and compares what it
# wrote and its status; NAME.in, when there, is its input.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/state ${WORK}/folder)
if(IS_DIRECTORY ${CASES}/${NAME})
  # A program of several modules: the folder's modules, Main.hs among them.
  file(COPY ${CASES}/${NAME}/ DESTINATION ${WORK}/folder)
else()
  file(COPY_FILE ${CASES}/${NAME}.hs ${WORK}/folder/Main.hs)
endif()
# NAME.in, when there, is the program's standard input.
set(input /dev/null)
if(EXISTS ${CASES}/${NAME}.in)
  set(input ${CASES}/${NAME}.in)
endif()
execute_process(
  COMMAND ${BRONTEL} --state ${WORK}/state -d ${WORK}/folder -m Main.hs
  WORKING_DIRECTORY ${WORK}/folder
  INPUT_FILE ${input}
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  RESULT_VARIABLE status)
set(expected_status 0)
if(EXISTS ${CASES}/${NAME}.status)
  file(STRINGS ${CASES}/${NAME}.status expected_status LIMIT_COUNT 1)
endif()
set(failed "")
file(READ ${CASES}/${NAME}.out expected_out)
if(NOT out STREQUAL expected_out)
  string(APPEND failed "standard output differs:\n--- expected\n${expected_out}--- got\n${out}\n")
endif()
if(EXISTS ${CASES}/${NAME}.err)
  file(READ ${CASES}/${NAME}.err expected_err)
  string(STRIP "${expected_err}" expected_err)
  string(FIND "${err}" "${expected_err}" at)
  if(at LESS 0)
    string(APPEND failed "standard error does not hold:\n${expected_err}\n--- got\n${err}\n")
  endif()
endif()
if(NOT status STREQUAL expected_status)
  string(APPEND failed "status ${status}, not ${expected_status}\nstandard error:\n${err}\n")
endif()
if(failed)
  message(FATAL_ERROR "${NAME}: ${failed}")
endif()
