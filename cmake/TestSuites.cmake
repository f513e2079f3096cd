# One ctest entry per GoogleTest suite of a test executable, in place of one per test: every entry
# starts the whole sanitized executable, and starting it costs far more than most tests run. The
# entry runs `--gtest_filter=Suite.*`; a failure prints GoogleTest's own report, which names each
# failed test, and ctest shows the entry's output on failure (outputOnFailure in the test preset).
#
# The suites are listed when ctest runs (as gtest_discover_tests' PRE_TEST mode does), so that
# building never has to start the sanitized executable.
set(BREVANE_SUITES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/TestSuitesList.cmake)

#
# A suite whose cases each take long (a whole battle played through, say) would hold the run's end
# back by the sum of its cases: the suites whose names match CASE_ENTRIES get one entry per test
# instead, named `Suite.Test` and run with `--gtest_filter=Suite.Test`, so ctest spreads their cases
# over its jobs like any other entries.
#
# brevane_add_suite_tests(<target> [PREFIX <text>] [LAUNCHER <command>...] [ENVIRONMENT <VAR=value>...]
#                         [TIMEOUT <seconds>] [CASE_ENTRIES <regex>]): PREFIX goes before each entry's
# name, LAUNCHER before the executable (the window's tests start each suite on a display of its own).
# The suites matching WIDE_ENTRIES each take half of ctest's job slots (PROCESSORS 8), for suites
# that listen to a device writing in real time and must not be starved by a loaded machine.
function(brevane_add_suite_tests target)
  cmake_parse_arguments(ARG "" "PREFIX;TIMEOUT;CASE_ENTRIES;WIDE_ENTRIES" "LAUNCHER;ENVIRONMENT" ${ARGN})
  set(list_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_include.cmake")
  set(launcher "")
  foreach(word IN LISTS ARG_LAUNCHER)
    string(APPEND launcher " [==[${word}]==]")
  endforeach()
  file(GENERATE OUTPUT ${include_file} CONTENT
"set(BREVANE_SUITES_EXE [==[$<TARGET_FILE:${target}>]==])
set(BREVANE_SUITES_LIST_FILE [==[${list_file}]==])
set(BREVANE_SUITES_WORKDIR [==[${CMAKE_CURRENT_BINARY_DIR}]==])
set(BREVANE_SUITES_PREFIX [==[${ARG_PREFIX}]==])
set(BREVANE_SUITES_LAUNCHER [===[${launcher}]===])
set(BREVANE_SUITES_ENVIRONMENT [==[${ARG_ENVIRONMENT}]==])
set(BREVANE_SUITES_TIMEOUT [==[${ARG_TIMEOUT}]==])
set(BREVANE_SUITES_CASE_ENTRIES [==[${ARG_CASE_ENTRIES}]==])
set(BREVANE_SUITES_WIDE_ENTRIES [==[${ARG_WIDE_ENTRIES}]==])
set(BREVANE_SUITES_INCLUDE_FILE [==[${include_file}]==])
include([==[${BREVANE_SUITES_SCRIPT}]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
