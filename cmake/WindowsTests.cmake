# What the tests of the Windows program need when it is cross-built on Linux: GoogleTest built for Windows from its
# sources (Debian: googletest; bank_googletest of tests/CMakeLists.txt), and wine (Debian: wine64) to run the tests,
# with a wine prefix of the build's own, never the user's. Included by tests/CMakeLists.txt on Windows only.

# Wine maps the root of the Linux file system to drive Z:, which gives every path of the build a Windows name.
if(CMAKE_CROSSCOMPILING AND CMAKE_HOST_UNIX)
  set(BANK_RUNTIME_ROOT "Z:")
  find_program(BANK_WINE NAMES wine64 wine PATHS /usr/lib/wine)
  find_program(BANK_WINESERVER NAMES wineserver64 wineserver PATHS /usr/lib/wine)
  if(NOT BANK_WINE OR NOT BANK_WINESERVER)
    message(STATUS "wine was not found: the Windows tests cannot run (install wine64)")
  endif()
  set(BANK_WINEPREFIX ${PROJECT_BINARY_DIR}/wine)
  # No offer to install .NET or a browser engine into the prefix, and no menu entries or file types of the prefix's
  # programs written into the user's HOME (winemenubuilder): for every start of wine in the tests.
  set(BANK_WINEDLLOVERRIDES "mscoree,mshtml,winemenubuilder.exe=")
  # No debugging channels on standard error.
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_COMMAND} -E env WINEPREFIX=${BANK_WINEPREFIX} WINEDEBUG=-all
                                    WINEDLLOVERRIDES=${BANK_WINEDLLOVERRIDES} ${BANK_WINE})
  set_target_properties(bank PROPERTIES CROSSCOMPILING_EMULATOR "${CMAKE_CROSSCOMPILING_EMULATOR}")  # made before
else()
  set(BANK_RUNTIME_ROOT "")
endif()

bank_googletest()
