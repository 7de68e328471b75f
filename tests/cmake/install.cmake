# Installs the build BUILD into a scratch prefix, then runs the persistence transcript on the installed bank.
set(prefix "${CMAKE_CURRENT_BINARY_DIR}/install-prefix")
file(REMOVE_RECURSE "${prefix}")
unset(ENV{DESTDIR})  # it would move the install out of the prefix
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${prefix}" OUTPUT_VARIABLE log
                ERROR_VARIABLE log RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${status}):\n${log}")
endif()

set(BANK "${prefix}/${BINDIR}/bank")
if(NOT EXISTS "${BANK}")
  message(FATAL_ERROR "nothing installed at ${BANK}:\n${log}")
endif()
set(NAME persistence)
include("${CMAKE_CURRENT_LIST_DIR}/../run_transcript.cmake")
