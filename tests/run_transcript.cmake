# Runs the bank on GOLDEN/NAME.in and compares every byte it prints with GOLDEN/NAME.out. When NAME.in2 exists,
# a second run follows in the same folder, so it finds the account file the first run left, and must print NAME.out2.
set(scratch "${CMAKE_CURRENT_BINARY_DIR}/transcript-${NAME}")
file(REMOVE_RECURSE "${scratch}")
file(MAKE_DIRECTORY "${scratch}")
set(ENV{TMPDIR} "${scratch}")  # a fresh account file for every transcript

foreach(run "" 2)
  if(NOT EXISTS "${GOLDEN}/${NAME}.in${run}")
    continue()
  endif()
  execute_process(COMMAND "${BANK}" INPUT_FILE "${GOLDEN}/${NAME}.in${run}" OUTPUT_VARIABLE actual
                  RESULT_VARIABLE status)
  file(READ "${GOLDEN}/${NAME}.out${run}" expected)
  if(NOT status EQUAL 0 OR NOT actual STREQUAL expected)
    file(WRITE "${scratch}/actual.out${run}" "${actual}")
    message(FATAL_ERROR "exit ${status}; compare ${GOLDEN}/${NAME}.out${run} with ${scratch}/actual.out${run}")
  endif()
endforeach()
