# Runs `make install` from SOURCE, as a user would, into a scratch prefix, with its build in a scratch folder that
# stays between runs, so that a later run compiles only what changed. The build must be optimised, and the install
# what installed.cmake checks.
set(PREFIX "${CMAKE_CURRENT_BINARY_DIR}/make-install-prefix")
set(build "${CMAKE_CURRENT_BINARY_DIR}/make-install-build")
file(REMOVE_RECURSE "${PREFIX}")
unset(ENV{DESTDIR})
# We run under the make of `make check-build`: its jobserver is not ours to join.
unset(ENV{MAKEFLAGS})
unset(ENV{MFLAGS})
unset(ENV{MAKELEVEL})
execute_process(COMMAND "${MAKE}" -C "${SOURCE}" install "PREFIX=${PREFIX}" "INSTALL_BUILD=${build}"
                OUTPUT_VARIABLE log ERROR_VARIABLE log RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "make install failed (${status}):\n${log}")
endif()

file(STRINGS "${build}/CMakeCache.txt" buildType REGEX "^CMAKE_BUILD_TYPE:")
if(NOT buildType MATCHES "=Release$")
  message(FATAL_ERROR "make install configured ${build} with ${buildType}: a package is built as Release")
endif()
include("${CMAKE_CURRENT_LIST_DIR}/installed.cmake")
