# Runs the demo program and checks its standard output, standard error and
# exit status.
#   cmake -DDEMO=<program> [-DEMULATOR=<runner>] -DGOLDEN=<file> -DWORK_DIR=<dir>
#         -DMODE=<mode> -P run_demo.cmake
# MODE:
#   plain   no arguments: standard output equals GOLDEN byte for byte, exit
#           status 0, nothing on standard error
#   args    the same with several argument lists
#   env     the same with an empty and an altered environment, from another
#           working directory
#   full    standard output on /dev/full: exit status 1 and one line on
#           standard error
cmake_minimum_required(VERSION 3.25)

foreach(var DEMO GOLDEN WORK_DIR MODE)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "run_demo.cmake: ${var} is not set")
  endif()
endforeach()
file(MAKE_DIRECTORY "${WORK_DIR}")

# run(<label> STATUS <n> STDERR <regex> [PREFIX words...] [ARGS words...]
#     [CWD dir] [STDOUT file])
# Runs the demo with standard input from /dev/null, checks its exit status and
# standard error, and sets out_file in the caller.
function(run label)
  cmake_parse_arguments(arg "" "STATUS;STDERR;CWD;STDOUT" "PREFIX;ARGS" ${ARGN})
  if(NOT arg_CWD)
    set(arg_CWD "${WORK_DIR}")
  endif()
  if(NOT arg_STDOUT)
    set(arg_STDOUT "${WORK_DIR}/${label}.out")
  endif()
  execute_process(
    COMMAND ${arg_PREFIX} ${EMULATOR} "${DEMO}" ${arg_ARGS}
    WORKING_DIRECTORY "${arg_CWD}"
    INPUT_FILE /dev/null
    OUTPUT_FILE "${arg_STDOUT}"
    ERROR_VARIABLE err
    RESULT_VARIABLE rc)
  if(NOT rc STREQUAL arg_STATUS)
    message(SEND_ERROR "${label}: exit status ${rc}, expected ${arg_STATUS}")
  endif()
  if(NOT err MATCHES "${arg_STDERR}")
    message(SEND_ERROR "${label}: standard error [${err}] does not match [${arg_STDERR}]")
  endif()
  set(out_file "${arg_STDOUT}" PARENT_SCOPE)
endfunction()

# The first line in which two texts differ, for the failure message.
function(first_difference got want result)
  string(REPLACE "\n" ";" got_lines "${got}")
  string(REPLACE "\n" ";" want_lines "${want}")
  list(LENGTH got_lines n_got)
  list(LENGTH want_lines n_want)
  foreach(i RANGE 0 ${n_want})
    set(g "<missing>")
    set(w "<missing>")
    if(i LESS n_got)
      list(GET got_lines ${i} g)
    endif()
    if(i LESS n_want)
      list(GET want_lines ${i} w)
    endif()
    if(NOT g STREQUAL w)
      math(EXPR line "${i} + 1")
      set(${result} "line ${line}: got [${g}], expected [${w}]" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${result} "a difference past the last line (${n_got} lines, expected ${n_want})"
      PARENT_SCOPE)
endfunction()

# expect_golden(<label> <run arguments>...): exit status 0, no standard error,
# standard output identical to GOLDEN.
function(expect_golden label)
  run(${label} STATUS 0 STDERR "^$" ${ARGN})
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${out_file}" "${GOLDEN}"
                  RESULT_VARIABLE differs)
  if(differs)
    file(READ "${out_file}" got)
    file(READ "${GOLDEN}" want)
    first_difference("${got}" "${want}" where)
    message(SEND_ERROR "${label}: standard output differs from ${GOLDEN}, ${where}")
  endif()
endfunction()

if(MODE STREQUAL "plain")
  expect_golden(no_arguments)
elseif(MODE STREQUAL "args")
  expect_golden(one_option ARGS --help)
  expect_golden(options ARGS -v -n 3 --ticks=1 --seed=1)
  expect_golden(words ARGS "two words" t=00: /dev/null 0 -1 2147483648)
  set(many "")
  foreach(i RANGE 1 200)
    list(APPEND many "arg${i}")
  endforeach()
  expect_golden(many_arguments ARGS ${many})
elseif(MODE STREQUAL "env")
  find_program(ENV_PROGRAM env REQUIRED)
  expect_golden(empty_environment PREFIX "${ENV_PROGRAM}" -i)
  expect_golden(altered_environment
    PREFIX "${ENV_PROGRAM}" LC_ALL=de_DE.UTF-8 LANG=de_DE.UTF-8 LC_NUMERIC=de_DE.UTF-8
           TZ=Pacific/Kiritimati TERM=dumb COLUMNS=20 SEED=1 TICKS=1 HOME=/nonexistent
           TMPDIR=/nonexistent)
  file(MAKE_DIRECTORY "${WORK_DIR}/elsewhere")
  expect_golden(other_directory CWD "${WORK_DIR}/elsewhere")
elseif(MODE STREQUAL "full")
  # One line on standard error: something, then the only newline.
  run(stdout_full STDOUT /dev/full STATUS 1 STDERR "^[^\n]+\n$")
else()
  message(FATAL_ERROR "run_demo.cmake: unknown MODE ${MODE}")
endif()
