# morvane: its interpreter and the program in a test process, cases through a
# pipe (the line-mode console), and sessions at a pseudo-terminal typed as a
# user would. Included by the CMakeLists.txt of tests/programs.

brontel_add_test(programs_morvane_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/morvane_test.cpp
          ${PROJECT_SOURCE_DIR}/programs/morvane.cpp ${PROJECT_SOURCE_DIR}/programs/morvane_main.cpp
          ${PROJECT_SOURCE_DIR}/programs/morvane_program.cpp
  LIBS kelm_host_launch kelm_runtime kelm_line_editor)
add_dependencies(programs_morvane_test morvane)

brontel_add_program_cases(morvane morvane DIRECTORY ${CMAKE_CURRENT_LIST_DIR}/pipe)

add_test(NAME morvane_pty_sessions
  COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/pty_sessions.py $<TARGET_FILE:morvane>)
set_tests_properties(morvane_pty_sessions PROPERTIES TIMEOUT 120)
