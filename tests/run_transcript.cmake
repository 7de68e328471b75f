# Runs the bank on GOLDEN/NAME.in and compares every byte it prints with GOLDEN/NAME.out; nothing may reach standard
# error. When NAME.in2 exists, a second run follows in the same folder, so it finds the account file the first run
# left, and must print NAME.out2. When NAME.err exists, the first run is repeated with --trace in a fresh folder: the
# same standard output, and NAME.err on standard error.
#
# Where EMULATOR runs a Windows bank (wine, its arguments joined by |), RUNTIME_ROOT gives the build's paths their
# Windows names, and the program ends its lines with CR LF. There the whole story is told once more with the input's
# lines ended by CR LF, the Windows way, which must change nothing.
#
# CMake reads a CR as nothing, so what is compared is compared as files, byte for byte.
set(scratch "${CMAKE_CURRENT_BINARY_DIR}/transcript-${NAME}")
string(REPLACE "|" ";" emulator "${EMULATOR}")

# The golden file name_, as a program of this system prints it, in scratch's file written_.
function(expect name_ text_ written_)
  if(emulator)
    string(REPLACE "\n" "\r\n" text_ "${text_}")
  endif()
  file(WRITE "${written_}" "${text_}")
endfunction()

# Runs input_ (its lines ended by CR LF when crlf_ is true) and checks what comes out.
function(check_run input_ crlf_ expected_output_ expected_errors_)
  set(input "${GOLDEN}/${input_}")
  if(crlf_)
    file(READ "${input}" lines)
    string(REPLACE "\n" "\r\n" lines "${lines}")
    set(input "${scratch}.input")
    file(WRITE "${input}" "${lines}")
  endif()
  file(READ "${GOLDEN}/${expected_output_}" expected)
  expect("${expected_output_}" "${expected}" "${scratch}.expected")
  expect("errors" "${expected_errors_}" "${scratch}.expected-errors")
  execute_process(COMMAND ${emulator} "${BANK}" ${ARGN} INPUT_FILE "${input}" OUTPUT_FILE "${scratch}.actual"
                  ERROR_FILE "${scratch}.errors" RESULT_VARIABLE status)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${scratch}.expected" "${scratch}.actual"
                  RESULT_VARIABLE outputDiffers)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${scratch}.expected-errors" "${scratch}.errors"
                  RESULT_VARIABLE errorsDiffer)
  if(NOT status EQUAL 0 OR outputDiffers OR errorsDiffer)
    message(FATAL_ERROR "exit ${status} on ${input_}${crlf_}; compare ${scratch}.expected with ${scratch}.actual, and "
                        "the expected standard error ${scratch}.expected-errors with ${scratch}.errors")
  endif()
endfunction()

function(fresh_folder)
  file(REMOVE_RECURSE "${scratch}")
  file(MAKE_DIRECTORY "${scratch}")
  set(ENV{BANK_DIR} "${RUNTIME_ROOT}${scratch}")  # a fresh account folder
  # And no accounts of older versions; there are none on Windows. Wine finds its server through TMPDIR: a program
  # with another would start a second one.
  if(NOT emulator)
    set(ENV{TMPDIR} "${scratch}")
  endif()
endfunction()

function(tell_story crlf_)
  fresh_folder()
  check_run("${NAME}.in" "${crlf_}" "${NAME}.out" "")
  if(EXISTS "${GOLDEN}/${NAME}.in2")
    check_run("${NAME}.in2" "${crlf_}" "${NAME}.out2" "")
  endif()
  if(EXISTS "${GOLDEN}/${NAME}.err")
    fresh_folder()
    file(READ "${GOLDEN}/${NAME}.err" trace)
    check_run("${NAME}.in" "${crlf_}" "${NAME}.out" "${trace}" --trace)
  endif()
endfunction()

tell_story("")
if(emulator)
  tell_story(" with its lines ended by CR LF")
endif()
