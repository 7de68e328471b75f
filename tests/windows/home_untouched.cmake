# The Windows tests leave the user's HOME alone: wine's first start in a fresh prefix, and a program run as the tests
# run theirs, write nothing into a HOME of the test's own (wine's menu builder would write menus and file types there).
#   cmake -DWINESERVER=... -DEMULATOR=a|b|c -DPROGRAM=... -DSCRATCH=... -P home_untouched.cmake
# EMULATOR is how the tests start a program under wine, its arguments joined by |; we start it in a prefix of our own.
# SCRATCH is made afresh, removed when all went well and kept for a look when not.
file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}/home")
set(ENV{HOME} "${SCRATCH}/home")
string(REPLACE "|" ";" emulator "${EMULATOR}")
list(TRANSFORM emulator REPLACE "^WINEPREFIX=.*" "WINEPREFIX=${SCRATCH}/prefix")
# Wine's start fills the prefix and starts its services, which go on after wineboot ends: we wait for all of them.
set(server ${CMAKE_COMMAND} -E env WINEPREFIX=${SCRATCH}/prefix ${WINESERVER})
execute_process(COMMAND ${emulator} wineboot --init OUTPUT_QUIET ERROR_QUIET RESULT_VARIABLE started)
execute_process(COMMAND ${emulator} ${PROGRAM} --version OUTPUT_QUIET RESULT_VARIABLE ran)
execute_process(COMMAND ${server} -w)
file(GLOB_RECURSE written LIST_DIRECTORIES true RELATIVE "${SCRATCH}/home" "${SCRATCH}/home/*")
if(NOT started EQUAL 0 OR NOT ran EQUAL 0 OR written)
  message(FATAL_ERROR "wine started: ${started}; the program ended with ${ran}; written into HOME: ${written}")
endif()
file(REMOVE_RECURSE "${SCRATCH}")
