# Installs the build BUILD, stripped, into a scratch prefix, then checks what it left there.
set(PREFIX "${CMAKE_CURRENT_BINARY_DIR}/install-prefix")
file(REMOVE_RECURSE "${PREFIX}")
unset(ENV{DESTDIR})  # it would move the install out of the prefix
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${PREFIX}" --strip OUTPUT_VARIABLE log
                ERROR_VARIABLE log RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${status}):\n${log}")
endif()
include("${CMAKE_CURRENT_LIST_DIR}/installed.cmake")
