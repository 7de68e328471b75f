# Two builds of the program for two machines, BANK (run through EMULATOR where one is given, its arguments joined by
# |) and OTHER, keep one account file: each golden story told by both prints NAME.out and leaves the same bytes in the
# account folder, and each tells the persistence story's second run on the file the other wrote.
cmake_minimum_required(VERSION 3.25)
string(REPLACE "|" ";" emulator "${EMULATOR}")
set(scratch "${CMAKE_CURRENT_BINARY_DIR}/same-account-file")

# Runs input_ in folder_ and checks that it prints expected_, and nothing on standard error.
function(tell program_ folder_ input_ expected_)
  set(ENV{BANK_DIR} "${folder_}")
  set(ENV{TMPDIR} "${folder_}")  # and no accounts of older versions
  execute_process(COMMAND ${program_} INPUT_FILE "${GOLDEN}/${input_}" OUTPUT_VARIABLE output ERROR_VARIABLE errors
                  RESULT_VARIABLE status)
  file(READ "${GOLDEN}/${expected_}" expected)
  if(NOT status EQUAL 0 OR NOT output STREQUAL expected OR NOT errors STREQUAL "")
    file(WRITE "${folder_}.out" "${output}")
    message(FATAL_ERROR "${program_} on ${input_} in ${folder_}: exit ${status}, standard error \"${errors}\"; "
                        "compare ${GOLDEN}/${expected_} with ${folder_}.out")
  endif()
endfunction()

# The account folders of the two programs hold the same files, byte for byte.
function(expect_same_folders)
  file(GLOB ours RELATIVE "${scratch}/ours" "${scratch}/ours/*")
  file(GLOB theirs RELATIVE "${scratch}/theirs" "${scratch}/theirs/*")
  if(NOT ours STREQUAL theirs)
    message(FATAL_ERROR "after ${ARGV0}: ${BANK} leaves \"${ours}\", ${OTHER} leaves \"${theirs}\"")
  endif()
  foreach(name IN LISTS ours)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${scratch}/ours/${name}" "${scratch}/theirs/${name}"
                    RESULT_VARIABLE differs)
    if(differs)
      message(FATAL_ERROR "after ${ARGV0}: ${scratch}/ours/${name} and ${scratch}/theirs/${name} differ")
    endif()
  endforeach()
endfunction()

function(fresh_folders)
  file(REMOVE_RECURSE "${scratch}")
  file(MAKE_DIRECTORY "${scratch}/ours" "${scratch}/theirs")
endfunction()

file(GLOB stories "${GOLDEN}/*.in")
foreach(story IN LISTS stories)
  get_filename_component(name "${story}" NAME_WE)
  fresh_folders()
  tell("${emulator};${BANK}" "${scratch}/ours" "${name}.in" "${name}.out")
  tell("${OTHER}" "${scratch}/theirs" "${name}.in" "${name}.out")
  expect_same_folders("${name}.in")
endforeach()

# Each reads what the other wrote, and changes it in the same way.
fresh_folders()
tell("${emulator};${BANK}" "${scratch}/theirs" "persistence.in" "persistence.out")
tell("${OTHER}" "${scratch}/ours" "persistence.in" "persistence.out")
tell("${emulator};${BANK}" "${scratch}/ours" "persistence.in2" "persistence.out2")
tell("${OTHER}" "${scratch}/theirs" "persistence.in2" "persistence.out2")
expect_same_folders("persistence.in2, each on the other's file")
