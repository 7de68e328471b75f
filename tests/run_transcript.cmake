# Runs the bank on GOLDEN/NAME.in and compares every byte it prints with GOLDEN/NAME.out; nothing may reach standard
# error. When NAME.in2 exists, a second run follows in the same folder, so it finds the account file the first run
# left, and must print NAME.out2. When NAME.err exists, the first run is repeated with --trace in a fresh folder: the
# same standard output, and NAME.err on standard error.
#
# Where EMULATOR is given (its arguments joined by |), it runs the bank: wine, or qemu for a program of another
# machine. Where the bank is a Windows program (WINDOWS), RUNTIME_ROOT gives the build's paths their Windows names, and
# the program ends its lines with CR LF. There the whole story is told once more with the input's lines ended by
# CR LF, the Windows way, which must change nothing.
#
# CMake reads a CR as nothing, so what is compared is compared as files, byte for byte.
#
# With WRITE set (make golden), the story is told once and what the program prints becomes the golden files: NAME.out
# and NAME.out2 from the runs, NAME.err from the --trace run, whose standard output must still be NAME.out. It is for a
# change whose new output has been read and is meant; the runs must still end well and print nothing else on standard
# error.
set(scratch "${CMAKE_CURRENT_BINARY_DIR}/transcript-${NAME}")
string(REPLACE "|" ";" emulator "${EMULATOR}")

# The golden text text_, as a program of this system prints it, in scratch's file written_.
function(expect text_ written_)
  if(WINDOWS)
    string(REPLACE "\n" "\r\n" text_ "${text_}")
  endif()
  file(WRITE "${written_}" "${text_}")
endfunction()

# Runs input_ (its lines ended by CR LF when crlf_ is true) and checks what comes out: output_ on standard output and
# the golden file errors_ on standard error (nothing when it is empty). With WRITE, the run writes the golden file that
# writes_ names, output_ or errors_, instead of comparing it.
function(check_run input_ crlf_ output_ errors_ writes_)
  set(input "${GOLDEN}/${input_}")
  if(crlf_)
    file(READ "${input}" lines)
    string(REPLACE "\n" "\r\n" lines "${lines}")
    set(input "${scratch}.input")
    file(WRITE "${input}" "${lines}")
  endif()
  execute_process(COMMAND ${emulator} "${BANK}" ${ARGN} INPUT_FILE "${input}" OUTPUT_FILE "${scratch}.actual"
                  ERROR_FILE "${scratch}.errors" RESULT_VARIABLE status)
  if(WRITE)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "exit ${status} on ${input_}: nothing written; see ${scratch}.actual and ${scratch}.errors")
    endif()
    set(written "${scratch}.actual")
    if(writes_ STREQUAL errors_)
      set(written "${scratch}.errors")
    endif()
    file(COPY_FILE "${written}" "${GOLDEN}/${writes_}")
  endif()
  file(READ "${GOLDEN}/${output_}" expected)
  expect("${expected}" "${scratch}.expected")
  set(expectedErrors "")
  if(errors_)
    file(READ "${GOLDEN}/${errors_}" expectedErrors)
  endif()
  expect("${expectedErrors}" "${scratch}.expected-errors")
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
  if(NOT WINDOWS)
    set(ENV{TMPDIR} "${scratch}")
  endif()
endfunction()

function(tell_story crlf_)
  fresh_folder()
  check_run("${NAME}.in" "${crlf_}" "${NAME}.out" "" "${NAME}.out")
  if(EXISTS "${GOLDEN}/${NAME}.in2")
    check_run("${NAME}.in2" "${crlf_}" "${NAME}.out2" "" "${NAME}.out2")
  endif()
  if(EXISTS "${GOLDEN}/${NAME}.err")
    fresh_folder()
    check_run("${NAME}.in" "${crlf_}" "${NAME}.out" "${NAME}.err" "${NAME}.err" --trace)
  endif()
endfunction()

tell_story("")
if(WINDOWS AND NOT WRITE)
  tell_story(" with its lines ended by CR LF")
endif()
