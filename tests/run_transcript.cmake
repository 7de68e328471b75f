# Runs the bank on GOLDEN/NAME.in and compares every byte it prints with GOLDEN/NAME.out; nothing may reach standard
# error. When NAME.in2 exists, a second run follows in the same folder, so it finds the account file the first run
# left, and must print NAME.out2. When NAME.err exists, the first run is repeated with --trace in a fresh folder: the
# same standard output, and NAME.err on standard error.
set(scratch "${CMAKE_CURRENT_BINARY_DIR}/transcript-${NAME}")

function(check_run input expected_output expected_errors)
  execute_process(COMMAND "${BANK}" ${ARGN} INPUT_FILE "${GOLDEN}/${input}" OUTPUT_VARIABLE actual
                  ERROR_VARIABLE errors RESULT_VARIABLE status)
  file(READ "${GOLDEN}/${expected_output}" expected)
  if(NOT status EQUAL 0 OR NOT actual STREQUAL expected OR NOT errors STREQUAL expected_errors)
    file(WRITE "${scratch}/actual.${expected_output}" "${actual}")
    file(WRITE "${scratch}/actual.errors" "${errors}")
    message(FATAL_ERROR "exit ${status}; compare ${GOLDEN}/${expected_output} with ${scratch}/actual.${expected_output}"
                        " and the expected standard error with ${scratch}/actual.errors")
  endif()
endfunction()

function(fresh_folder)
  file(REMOVE_RECURSE "${scratch}")
  file(MAKE_DIRECTORY "${scratch}")
  set(ENV{BANK_DIR} "${scratch}")  # a fresh account folder
  set(ENV{TMPDIR} "${scratch}")  # and no accounts of older versions
endfunction()

fresh_folder()
check_run("${NAME}.in" "${NAME}.out" "")
if(EXISTS "${GOLDEN}/${NAME}.in2")
  check_run("${NAME}.in2" "${NAME}.out2" "")
endif()
if(EXISTS "${GOLDEN}/${NAME}.err")
  fresh_folder()
  file(READ "${GOLDEN}/${NAME}.err" trace)
  check_run("${NAME}.in" "${NAME}.out" "${trace}" --trace)
endif()
