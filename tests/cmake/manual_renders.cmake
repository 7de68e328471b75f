# The manual page PAGE renders with every warning of groff (GROFF) turned on, its table through tbl as man runs it, and
# none is given.
if(NOT GROFF)
  message(FATAL_ERROR "groff was not found: install groff-base to check the manual page")
endif()
execute_process(COMMAND "${GROFF}" -t -man -ww -z "${PAGE}" OUTPUT_VARIABLE output ERROR_VARIABLE warnings
                RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT warnings STREQUAL "")
  message(FATAL_ERROR "groff -man -ww renders ${PAGE} with exit ${status} and these warnings:\n${warnings}")
endif()
