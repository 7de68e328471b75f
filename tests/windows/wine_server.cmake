# Starts wine and its server for the tests of the Windows program, or stops them (ACTION start or stop).
#   cmake -DACTION=start -DWINE=... -DWINESERVER=... -DWINEPREFIX=... -DWINEDLLOVERRIDES=... -P wine_server.cmake
# Without a server that stays up, each program of a test would start a server of its own and wait for it; and the
# services that wine starts beside the first program would hold that program's output open until the server ends. So
# the start makes the prefix and starts the server and the services with no output of ours, and the server ends by
# itself a minute after its last program, should the stop never come.
set(ENV{WINEPREFIX} "${WINEPREFIX}")
file(MAKE_DIRECTORY "${WINEPREFIX}")  # the server starts in it, before wineboot fills it
set(ENV{WINEDEBUG} "-all")
set(ENV{WINEDLLOVERRIDES} "${WINEDLLOVERRIDES}")  # those of every start of wine in the tests
if(ACTION STREQUAL "start")
  # A server that is up already, from a run that ended without its stop, refuses to start again and serves us.
  execute_process(COMMAND sh -c "\"$0\" -p60; exec \"$1\" wineboot --init" "${WINESERVER}" "${WINE}"
                  INPUT_FILE /dev/null OUTPUT_FILE /dev/null ERROR_FILE /dev/null RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "wine did not start: ${status}")
  endif()
else()
  execute_process(COMMAND "${WINESERVER}" -k)  # it may have ended by itself
endif()
