# Checks what an install left in PREFIX: the program without its symbols or debug info (readelf READELF lists its
# sections), the manual page, and the persistence transcript run on the installed bank.
if(NOT READELF)
  message(FATAL_ERROR "readelf was not found: install binutils to check that the installed program is stripped")
endif()

set(BANK "${PREFIX}/${BINDIR}/bank")
if(NOT EXISTS "${BANK}")
  message(FATAL_ERROR "nothing installed at ${BANK}:\n${log}")
endif()
execute_process(COMMAND "${READELF}" --section-headers --wide "${BANK}" OUTPUT_VARIABLE sections
                ERROR_VARIABLE sections RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "readelf cannot read ${BANK} (${status}):\n${sections}")
endif()
string(REGEX MATCHALL "\\.(debug_[a-z_]+|symtab)" unstripped "${sections}")
if(unstripped)
  list(REMOVE_DUPLICATES unstripped)
  message(FATAL_ERROR "${BANK} is not stripped: it has ${unstripped}")
endif()

if(NOT EXISTS "${PREFIX}/${MANDIR}/man1/bank.1")
  message(FATAL_ERROR "no manual page at ${PREFIX}/${MANDIR}/man1/bank.1:\n${log}")
endif()

set(NAME persistence)
include("${CMAKE_CURRENT_LIST_DIR}/../run_transcript.cmake")
